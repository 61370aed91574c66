// Sound on the manual device for the sound fuzz targets: debug output and
// boxes quiet, sound started once, streams of one-second buffers.
#pragma once
#include <memory>

#include "app/settings.h"
#include "platform/debug_out.h"
#include "platform/headless/audio_manual_device.h"
#include "platform/message_box.h"
#include "sound/sound_device.h"

inline std::shared_ptr<plat::ManualAudioDevice> StartFuzzSound() {
  plat::SetDebugSink([](std::string_view) {});
  plat::SetMessageBoxHandler([](const plat::MessageBoxRequest&) { return plat::BoxResult::Ok; });
  auto device = std::make_shared<plat::ManualAudioDevice>();
  plat::SetAudioDeviceFactory([device] { return device; });
  StreamSize = 1;
  SoundParams params;
  params.enabled = 1;
  InitSound(params);
  return device;
}
