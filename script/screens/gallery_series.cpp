// The gallery's series tables: a table of per-page code tables and a table of
// per-page picture-list tables, each ending in null.
#include "script/screens/gallery_series.h"

namespace {

// Holds the gallery's series as constant null-ended tables and looks them up by page and position.
// Two parallel sets run side by side, the codes of a page and the picture lists of the same page,
// and both public functions reach their page through PageEntry. Callers get pointers into static
// data, so nothing has to be freed, and a null result means there is no such page or position.
const char* const kCodes1[] = {"B01", "B07", "B02", "B03", "B04", "B09", "B08", "B05",
                               "B06", "B10", "B15", "B16", "B12", "B11", "B14", "B13", nullptr};

// Each name is a three-character code and four layer characters: B011003 is code B01 with layer 1
// in the first place and layer 3 in the last. The order here is the order shown.
const char* const kB01[] = {"B010001", "B010002", "B011003", "B011004", nullptr};
const char* const kB07[] = {"B070011", "B070012", "B070021", "B070022", nullptr};
const char* const kB02[] = {"B020012", "B020021", "B020022", "B020024", "B020025", "B021016", "B022012",
                            "B022013", "B022015", "B022021", "B022022", "B022024", "B022025", nullptr};
const char* const kB03[] = {"B030011", "B030014", "B030015", "B030021", "B030022",
                            "B030023", "B030024", "B030025", nullptr};
const char* const kB04[] = {"B040001", "B040002", nullptr};
const char* const kB09[] = {"B090001", "B090002", "B090003", "B090004", nullptr};
const char* const kB08[] = {"B080041", "B080043", "B081041", "B081042", "B081043",
                            "B081051", "B081052", "B081053", "B081063", nullptr};
const char* const kB05[] = {"B050011", "B050012", "B050021", "B050022", nullptr};
const char* const kB06[] = {"B060011", "B060021", "B060022", "B060023", "B060031",
                            "B060032", "B060033", "B060041", "B060042", "B060043", nullptr};
const char* const kB10[] = {"B101001", "B101002", "B102001", "B102002", nullptr};
const char* const kB15[] = {"B150012", "B150013", "B150014", "B150021", "B150022",
                            "B150023", "B150024", "B150031", "B150033", "B150034", nullptr};
const char* const kB16[] = {"B160021", "B161012", "B161014", "B161021", "B161023", "B161024",
                            "B161031", "B161034", "B162014", "B162021", "B162022", "B162024",
                            "B163012", "B163014", "B163021", "B163022", "B163024", nullptr};
const char* const kB12[] = {"B120012", "B120013", "B120021", "B120022", "B120023", nullptr};
const char* const kB11[] = {"B111011", "B111021", "B111122", "B111124", "B111314", "B111322",
                            "B111712", "B111722", "B111723", "B112012", "B112014", "B112421",
                            "B112612", "B112621", "B112623", "B112624", "B112814", "B112823", nullptr};
// A series of one: the null follows at once, so stepping on shows the same picture again.
const char* const kB14[] = {"B140000", nullptr};
const char* const kB13[] = {"B130012", "B130021", nullptr};

// Must keep the order of kCodes1, since a position unlocked by its code opens the list at the same
// index; position 1 is B07 in both. The assertions below catch a differing length but not two
// swapped entries.
const char* const* const kPictures1[] = {kB01, kB07, kB02, kB03, kB04, kB09, kB08, kB05,
                                         kB06, kB10, kB15, kB16, kB12, kB11, kB14, kB13, nullptr};

// A further page needs an entry before the null in both this table and kPagePictures, at the same
// index.
const char* const* const kPageCodes[] = {kCodes1, nullptr};
const char* const* const* const kPagePictures[] = {kPictures1, nullptr};

// The extra one is the closing null.
static_assert(sizeof kCodes1 / sizeof kCodes1[0] == kGalleryPositions + 1);
static_assert(sizeof kPictures1 / sizeof kPictures1[0] == kGalleryPositions + 1);

// The page's entry of a null-ended table.
template <class T>
T PageEntry(const T* table, int32_t page) {
  // Pages count from 1, so page 1 is entry 0. The walk stops at the null, so page 2 of a one-page
  // table gives null instead of reading past the end.
  if (page < 1) return nullptr;
  for (int32_t i = 0; table[i]; ++i) {
    if (i == page - 1) return table[i];
  }
  return nullptr;
}

}  // namespace

const char* const* GalleryCodes(int32_t page) { return PageEntry(kPageCodes, page); }

const char* const* GalleryPictures(int32_t page, int32_t position) {
  const char* const* const* lists = PageEntry(kPagePictures, page);
  if (!lists || position < 0) return nullptr;
  // Walks to the position rather than indexing, so a position of 16 or more meets the null and
  // gets null back.
  for (int32_t i = 0; lists[i]; ++i) {
    if (i == position) return lists[i];
  }
  return nullptr;
}
