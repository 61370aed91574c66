// TEMPORARY until the archive lands.
#include "sound/data_reader.h"
std::shared_ptr<DataReader> NewArchiveReader(Archive*) { return nullptr; }
