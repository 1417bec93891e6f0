/*
 * Tests PackSheet, which takes item sizes, a largest page side and a padding, and returns one
 * place per item plus the list of pages. ExpectSoundLayout checks any layout against the rules
 * every case must keep. The table test runs it over fixed inputs and seeded random ones. Two
 * further tests check where oversized items go and how tightly many small items are packed.
 */
#include "core/export/sheet_packing.h"

#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace pixtrove {
namespace {

// Every item with pixels on a page, inside it, padding pixels clear of the
// others on its page; items without pixels on none.
void ExpectSoundLayout(const std::vector<SheetItem>& items, const SheetLayout& layout, int32_t max_side,
                       int32_t padding) {
  // Places is indexed like items, so its size must match even when some items get no page.
  ASSERT_EQ(layout.Places.size(), items.size());
  for (size_t i = 0; i < items.size(); ++i) {
    const SheetItem& a = items[i];
    const SheetPlace& p = layout.Places[i];
    if (a.Width == 0 || a.Height == 0) {
      EXPECT_EQ(p.Page, -1) << i;
      continue;
    }
    ASSERT_GE(p.Page, 0) << i;
    ASSERT_LT(static_cast<size_t>(p.Page), layout.Pages.size()) << i;
    const SheetPage& page = layout.Pages[static_cast<size_t>(p.Page)];
    EXPECT_GE(p.X, 0);
    EXPECT_GE(p.Y, 0);
    EXPECT_LE(p.X + a.Width, page.Width) << i;
    EXPECT_LE(p.Y + a.Height, page.Height) << i;
    // A page is oversized exactly when it holds an item with a side above max_side; only those
    // pages may exceed it.
    EXPECT_EQ(page.Oversized, a.Width > max_side || a.Height > max_side) << i;
    if (!page.Oversized) {
      EXPECT_LE(std::max(page.Width, page.Height), max_side);
    }
    for (size_t j = i + 1; j < items.size(); ++j) {
      const SheetItem& b = items[j];
      const SheetPlace& q = layout.Places[j];
      if (q.Page != p.Page) continue;
      // Two items on one page are apart if a gap of at least padding separates them along one
      // axis. For example, with a at X 0 and width 8 and padding 1, q.X must be 9 or more.
      const bool apart = p.X + a.Width + padding <= q.X || q.X + b.Width + padding <= p.X ||
                         p.Y + a.Height + padding <= q.Y || q.Y + b.Height + padding <= p.Y;
      EXPECT_TRUE(apart) << "items " << i << " and " << j << " overlap";
    }
  }
}

// The fixed seed makes every run draw the same sizes, and sides start at 1, so no drawn item is
// empty.
std::vector<SheetItem> RandomItems(size_t count, int32_t largest, unsigned seed) {
  std::mt19937 random(seed);
  std::uniform_int_distribution<int32_t> side(1, largest);
  std::vector<SheetItem> items;
  for (size_t i = 0; i < count; ++i) items.push_back({side(random), side(random)});
  return items;
}

TEST(PackSheet, PlacesEveryItemApartOnPagesNoLargerThanAllowed) {
  struct Case {
    std::string Name;
    std::vector<SheetItem> Items;
    int32_t MaxSide;
    int32_t Padding;
    // With 20 items of 30 by 30 on 64-pixel pages and no padding, 2 by 2 fit a page, so 20 items
    // need 5 pages. In the oversized case, the two 8 by 8 items share one page, each item over 64
    // gets its own, and the empty one gets none, making 3.
    size_t Pages;  // 0: not checked
  };
  const Case cases[] = {
      {"nothing", {}, 64, 0, 0},
      {"only items without pixels", {{0, 5}, {5, 0}}, 64, 0, 0},
      {"one item fills the page", {{64, 64}}, 64, 0, 1},
      {"too many for one page", std::vector<SheetItem>(20, SheetItem{30, 30}), 64, 0, 5},
      {"larger than a page, and beside small ones", {{8, 8}, {100, 10}, {0, 3}, {10, 100}, {8, 8}}, 64, 1, 3},
      {"mixed sizes, padded", RandomItems(300, 40, 7), 256, 2, 0},
      {"many small ones", RandomItems(2000, 24, 11), 4096, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    const SheetLayout layout = PackSheet(c.Items, c.MaxSide, c.Padding);
    ExpectSoundLayout(c.Items, layout, c.MaxSide, c.Padding);
    // A count of 0 is still checked when there are no items, since nothing must then give no
    // pages.
    if (c.Pages != 0 || c.Items.empty()) {
      EXPECT_EQ(layout.Pages.size(), c.Pages);
    }
  }
}

TEST(PackSheet, OversizedItemsGetPagesOfTheirOwnAfterTheOthers) {
  const std::vector<SheetItem> items = {{100, 10}, {8, 8}, {10, 100}};
  const SheetLayout layout = PackSheet(items, 64, 0);
  ASSERT_EQ(layout.Pages.size(), 3u);
  // The small item takes page 0, and the oversized ones follow in input order, each on a page
  // sized to it.
  EXPECT_EQ(layout.Places[1].Page, 0);
  EXPECT_EQ(layout.Places[0].Page, 1);
  EXPECT_EQ(layout.Places[2].Page, 2);
  EXPECT_EQ(layout.Pages[1].Width, 100);
  EXPECT_EQ(layout.Pages[2].Height, 100);
}

// Thousands of unevenly sized sprites leave little of a page unused.
TEST(PackSheet, LeavesLittleOfThePageUnused) {
  // Sides from 1 to 48 average 24.5, so the area is about 3000 × 600, roughly 1.8 million pixels.
  // That is far below 4096 squared, so one page suffices, and the page must shrink to within a
  // quarter above that area.
  const std::vector<SheetItem> items = RandomItems(3000, 48, 3);
  int64_t area = 0;
  for (const SheetItem& item : items) area += int64_t{item.Width} * item.Height;
  const SheetLayout layout = PackSheet(items, 4096, 0);
  ASSERT_EQ(layout.Pages.size(), 1u);
  const int64_t page = int64_t{layout.Pages[0].Width} * layout.Pages[0].Height;
  EXPECT_LE(static_cast<double>(page), 1.25 * static_cast<double>(area));
}

}  // namespace
}  // namespace pixtrove
