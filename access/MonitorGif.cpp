/*
 * Walks a GIF's block structure without decoding pixels, to prove it runs complete to the trailer
 * and that no frame leaves the logical screen, then checks the screen size before handing the
 * bytes to DecodeBitmap. TGifWalker keeps one position over the bytes; FrameOutside means
 * something only after Complete has run.
 */
#include "MonitorGif.h"

#include "Bitmap.h"
#include "Grid.h"

namespace {

constexpr unsigned char ExtensionIntroducer = 0x21;
constexpr unsigned char ImageSeparator = 0x2C;
constexpr unsigned char Trailer = 0x3B;
constexpr qsizetype HeaderBytes = 13;          // signature, version, logical screen descriptor
constexpr qsizetype ImageDescriptorBytes = 9;  // after the separator

class TGifWalker {
 public:
  explicit TGifWalker(const QByteArray& bytes) : FBytes(bytes) {}

  int ScreenWidth() const { return Word(6); }
  int ScreenHeight() const { return Word(8); }
  // Whether some frame reaches beyond the logical screen (known once Complete has run).
  bool FrameOutside() const { return FFrameOutside; }

  bool Complete() {
    // 13 bytes: 6 of signature and version, then the screen's width, height, packed field,
    // background index and aspect.
    if (FBytes.size() < HeaderBytes || !(FBytes.startsWith("GIF87a") || FBytes.startsWith("GIF89a"))) return false;
    FPos = HeaderBytes;
    // Byte 10 is the screen's packed field; 0x87 announces a global table of 3 × 2^8 = 768 bytes.
    SkipColorTable(Byte(10));
    while (FPos < FBytes.size()) {
      switch (Byte(FPos++)) {
        case Trailer:
          return true;
        case ExtensionIntroducer:
          // The label is passed unread, so every extension type is skipped by its sub-blocks
          // alone.
          ++FPos;  // label
          if (!SkipSubBlocks()) return false;
          break;
        case ImageSeparator:
          if (FPos + ImageDescriptorBytes > FBytes.size()) return false;
          // The descriptor holds left, top, width and height as words; a frame at left 300 and 60
          // wide reaches 360 on a 352-wide screen and is flagged.
          if (Word(FPos) + Word(FPos + 4) > ScreenWidth() || Word(FPos + 2) + Word(FPos + 6) > ScreenHeight())
            FFrameOutside = true;
          FPos += ImageDescriptorBytes;
          // The packed field is the descriptor's last byte, hence FPos - 1 after the advance.
          SkipColorTable(Byte(FPos - 1));
          ++FPos;  // LZW minimum code size
          if (!SkipSubBlocks()) return false;
          break;
        default:
          return false;
      }
    }
    // Bytes that end before a trailer, even after whole blocks, are incomplete.
    return false;
  }

 private:
  unsigned char Byte(qsizetype at) const { return static_cast<unsigned char>(FBytes[at]); }
  // GIF numbers are 16-bit little-endian.
  int Word(qsizetype at) const { return Byte(at) | (Byte(at + 1) << 8); }

  // A colour table follows when the top bit of the packed field is set; its size is 3 * 2^(n+1).
  void SkipColorTable(unsigned char packed) {
    if (packed & 0x80) FPos += 3 * (qsizetype(1) << ((packed & 0x07) + 1));
  }

  bool SkipSubBlocks() {
    while (FPos < FBytes.size()) {
      const unsigned char length = Byte(FPos++);
      if (length == 0) return true;
      // Each length byte is followed by that many data bytes; a zero length closes the chain.
      FPos += length;
    }
    return false;
  }

  const QByteArray& FBytes;
  qsizetype FPos = 0;
  bool FFrameOutside = false;
};

}  // namespace

bool IsCompleteGif(const QByteArray& bytes) { return TGifWalker(bytes).Complete(); }

TMonitorGifStatus DecodeMonitorGif(const QByteArray& bytes, QImage& image) {
  image = QImage();
  TGifWalker walker(bytes);
  if (!walker.Complete() || walker.FrameOutside()) return TMonitorGifStatus::Undecodable;
  if (walker.ScreenWidth() != ImageWidth || walker.ScreenHeight() != ImageHeight) return TMonitorGifStatus::OtherSize;
  image = DecodeBitmap(bytes);
  return image.isNull() ? TMonitorGifStatus::Undecodable : TMonitorGifStatus::Ok;
}
