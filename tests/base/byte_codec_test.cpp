/*
 * Checks that ByteReader takes little-endian fields in order and refuses to read past the end, and
 * that what ByteWriter produces reads back the same.
 */
#include "base/byte_codec.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ByteReader, ReadsLittleEndianFieldsAndRefusesToPassTheEnd) {
  const uint8_t bytes[] = {0x01, 0x34, 0x12, 0x78, 0x56, 0x34, 0x12, 'a', 'b', 0, 0xFF};
  ByteReader in(bytes);
  uint8_t u8 = 0;
  uint16_t u16 = 0;
  uint32_t u32 = 0;
  std::string text;
  // && runs the reads from left to right, so the fields use 1 + 2 + 4 + 3 bytes and leave the
  // position at 10 of 11.
  ASSERT_TRUE(in.U8(u8) && in.U16(u16) && in.U32(u32) && in.CString(text));
  EXPECT_EQ(u8, 0x01);
  EXPECT_EQ(u16, 0x1234);
  EXPECT_EQ(u32, 0x12345678u);
  EXPECT_EQ(text, "ab");
  EXPECT_EQ(in.Left(), 1u);

  // A read longer than what is left fails and leaves the position and the value.
  u16 = 7;
  EXPECT_FALSE(in.U16(u16));
  EXPECT_FALSE(in.U32(u32));
  EXPECT_FALSE(in.Skip(2));
  EXPECT_FALSE(in.CString(text));  // no terminator left
  EXPECT_EQ(u16, 7);
  EXPECT_EQ(in.Pos(), 10u);
  EXPECT_TRUE(in.U8(u8));
  EXPECT_EQ(u8, 0xFF);
  EXPECT_FALSE(in.U8(u8));
  EXPECT_FALSE(ByteReader({}).Bytes(&u8, 1));
}

TEST(ByteWriter, WritesWhatTheReaderReads) {
  ByteWriter out;
  out.U16(0xBEEF);
  out.I32(-2);
  out.CString("name");
  out.Zeros(2);
  // 2 + 4 + 5 + 2 = 13 bytes, the name counted with its terminator; the reads below must use them
  // all up.
  const std::string bytes = out.Take();
  ByteReader in({reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()});
  uint16_t u16 = 0;
  int32_t i32 = 0;
  std::string text;
  ASSERT_TRUE(in.U16(u16) && in.I32(i32) && in.CString(text) && in.Skip(2));
  EXPECT_EQ(u16, 0xBEEF);
  EXPECT_EQ(i32, -2);
  EXPECT_EQ(text, "name");
  EXPECT_EQ(in.Left(), 0u);
}

}  // namespace
