/*
 * Turns a prepared skin into one block of 32-bit words and back. Pack gathers the distinct bitmaps
 * of all slots, reserves the tables, appends the pixels of each bitmap that is no view into
 * another, and then fills in the picture entries that point at them. Unpack checks the tables
 * against the block's length before it changes the skin, then fills the slots with views that read
 * the block in place. The key rectangles are not in the block and have to come from elsewhere.
 */
#include "editor/PreparedSkin.h"

#include <algorithm>

#include "graphics/kit/KitBitmap.h"

using zelk::graphics::ISkinBitmap;
using zelk::graphics::KitBitmap;
using zelk::graphics::KitPixelView;

namespace zelk::editor {

using graphics::KitPixelView;

namespace {

constexpr std::size_t kHeaderWords = 4;
constexpr std::size_t kSlotWords = 4;
constexpr std::size_t kPictureWords = 4;
constexpr uint32_t kNoPicture = 0xFFFFFFFFu;  // a slot without a bitmap

// One past the last pixel of the last row, without any padding after it, so that a crop ending at
// its owner's last pixel still counts as inside.
const uint32_t* End(const KitBitmap* bitmap) {
  return bitmap->Row(bitmap->Height() - 1) + bitmap->Width();
}

// The picture whose pixels hold bitmap's: of those whose pixels span bitmap's, the one spanning
// the most (the first of equals), which is bitmap itself unless it is a view into another.
const KitBitmap* Owner(const KitBitmap* bitmap, const std::vector<const KitBitmap*>& pictures) {
  const KitBitmap* owner = bitmap;
  for (const KitBitmap* other : pictures) {
    const bool spans = other->Bits() <= bitmap->Bits() && End(bitmap) <= End(other);
    if (spans && End(other) - other->Bits() > End(owner) - owner->Bits()) owner = other;
  }
  // Two records may span the same pixels. Both must settle on the first in the list, since Pack
  // writes pixels only for a picture that is its own owner.
  for (const KitBitmap* other : pictures) {
    if (other == owner) break;
    if (other->Bits() == owner->Bits() && End(other) == End(owner)) return other;
  }
  return owner;
}

}  // namespace

std::vector<uint32_t> PreparedSkin::Pack(SkinImages& skin) {
  std::vector<const KitBitmap*> pictures;
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    const KitBitmap* bitmap = skin.Slot(s).bitmap;
    if (bitmap && std::find(pictures.begin(), pictures.end(), bitmap) == pictures.end()) {
      pictures.push_back(bitmap);
    }
  }
  // With 166 slots the part before the pictures takes 4 + 4 * 166 = 668 words, so ten pictures put
  // the first pixel at word 708.
  const std::size_t tables =
      kHeaderWords + kSlotWords * SkinImages::kSlotCount + kPictureWords * pictures.size();
  std::vector<uint32_t> words{kMagic, kVersion, SkinImages::kSlotCount,
                              static_cast<uint32_t>(pictures.size())};
  words.resize(tables);
  auto index = [&](const KitBitmap* bitmap) {
    return static_cast<uint32_t>(std::find(pictures.begin(), pictures.end(), bitmap) -
                                 pictures.begin());
  };
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    const ISkinBitmap& record = skin.Slot(s);
    uint32_t* slot = &words[kHeaderWords + kSlotWords * s];
    slot[0] = record.bitmap ? index(record.bitmap) : kNoPicture;
    slot[1] = static_cast<uint32_t>(record.width);
    slot[2] = static_cast<uint32_t>(record.height);
    slot[3] = static_cast<uint32_t>(record.frames);
  }
  // Owners' pixels first, row by row; views then point into them.
  std::vector<uint32_t> first(pictures.size());
  // A view can come before its owner in slot order, so every owner needs its place before any view
  // is resolved.
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    const KitBitmap* bitmap = pictures[p];
    if (Owner(bitmap, pictures) != bitmap) continue;
    first[p] = static_cast<uint32_t>(words.size());
    for (int y = 0; y < bitmap->Height(); ++y) {
      words.insert(words.end(), bitmap->Row(y), bitmap->Row(y) + bitmap->Width());
    }
  }
  for (std::size_t p = 0; p < pictures.size(); ++p) {
    const KitBitmap* bitmap = pictures[p];
    const KitBitmap* owner = Owner(bitmap, pictures);
    uint32_t rowSpan = static_cast<uint32_t>(bitmap->Width());
    if (owner != bitmap) {
      // Owners lose their row padding in the block, so the offset is split into row and column and
      // rebuilt. With a span of 976 and a width of 973, offset 1962 is row 2, column 10, and
      // becomes 2 * 973 + 10 = 1956.
      const auto offset = static_cast<std::size_t>(bitmap->Bits() - owner->Bits());
      const auto ownerSpan = static_cast<std::size_t>(owner->RowSpan());
      rowSpan = static_cast<uint32_t>(owner->Width());
      first[p] = static_cast<uint32_t>(first[index(owner)] + (offset / ownerSpan) * rowSpan +
                                       offset % ownerSpan);
    }
    // Taken only now, because the pixel inserts above may have moved the vector's storage.
    uint32_t* picture =
        &words[kHeaderWords + kSlotWords * SkinImages::kSlotCount + kPictureWords * p];
    picture[0] = static_cast<uint32_t>(bitmap->Width());
    picture[1] = static_cast<uint32_t>(bitmap->Height());
    picture[2] = rowSpan;
    picture[3] = first[p];
  }
  return words;
}

std::vector<std::unique_ptr<KitPixelView>> PreparedSkin::Unpack(const uint32_t* words,
                                                                std::size_t count,
                                                                SkinImages& skin) {
  // The slots filled below hold plain pointers to these views, so the caller must keep the
  // returned vector for as long as it uses the skin.
  std::vector<std::unique_ptr<KitPixelView>> views;
  if (!words || count < kHeaderWords || words[0] != kMagic || words[1] != kVersion ||
      words[2] != static_cast<uint32_t>(SkinImages::kSlotCount)) {
    return views;
  }
  const std::size_t pictures = words[3];
  const std::size_t tables = kHeaderWords + kSlotWords * SkinImages::kSlotCount;
  // For a block shorter than the tables the subtraction gives 0 instead of wrapping, and dividing
  // avoids a product that could overflow.
  if (pictures > (count - std::min(count, tables)) / kPictureWords) return views;
  for (std::size_t p = 0; p < pictures; ++p) {
    const uint32_t* picture = words + tables + kPictureWords * p;
    const uint64_t width = picture[0], height = picture[1], span = picture[2], first = picture[3];
    // The 64-bit sum cannot wrap with these limits, which also suit the int casts below. The last
    // row needs only width words, not a full span.
    const bool fits = width > 0 && height > 0 && width <= 0x7FFFFFFF && height <= 0x7FFFFFFF &&
                      span >= width && span <= 0x7FFFFFFF &&
                      first + span * (height - 1) + width <= count;
    if (!fits) return {};
    views.push_back(std::make_unique<KitPixelView>(
        words + first, static_cast<int>(width), static_cast<int>(height), static_cast<int>(span)));
  }
  // Every slot must name a picture of its own size before any is filled.
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    const uint32_t* slot = words + kHeaderWords + kSlotWords * s;
    if (slot[0] == kNoPicture) continue;
    if (slot[0] >= pictures || static_cast<int32_t>(slot[3]) < 1 ||
        static_cast<int>(slot[1]) != views[slot[0]]->Width() ||
        static_cast<int>(slot[2]) != views[slot[0]]->Height()) {
      return {};
    }
  }
  for (int s = 0; s < SkinImages::kSlotCount; ++s) {
    const uint32_t* slot = words + kHeaderWords + kSlotWords * s;
    skin.Slot(s) = slot[0] == kNoPicture
                       ? ISkinBitmap{}
                       : ISkinBitmap{views[slot[0]].get(), static_cast<int32_t>(slot[1]),
                                     static_cast<int32_t>(slot[2]), static_cast<int32_t>(slot[3])};
  }
  return views;
}

}  // namespace zelk::editor
