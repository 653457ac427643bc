#pragma once

namespace zelk::graphics {

class KitBitmap;

namespace kit {

// The source rectangle (srcX, srcY, srcW, srcH) drawn into the destination box (destX, destY,
// destW, destH) turned clockwise by angle (radians) about the box centre moved by
// (centreOffsetX, centreOffsetY) destination pixels. With clipToSource nothing is taken from
// outside the source rectangle; otherwise anything inside the source bitmap may show.
void RotatedBlit(KitBitmap* dest, const KitBitmap* src, int destX, int destY, int destW, int destH,
                 float srcX, float srcY, float srcW, float srcH, double angle, bool clipToSource,
                 float alpha, int mode, float centreOffsetX, float centreOffsetY);

}  // namespace kit

}  // namespace zelk::graphics
