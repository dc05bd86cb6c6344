#include "MonitorGif.h"

#include "Bitmap.h"

namespace {

constexpr unsigned char ExtensionIntroducer = 0x21;
constexpr unsigned char ImageSeparator = 0x2C;
constexpr unsigned char Trailer = 0x3B;
constexpr qsizetype HeaderBytes = 13;          // signature, version, logical screen descriptor
constexpr qsizetype ImageDescriptorBytes = 9;  // after the separator

class TGifWalker {
 public:
  explicit TGifWalker(const QByteArray& bytes) : FBytes(bytes) {}

  bool Complete() {
    if (FBytes.size() < HeaderBytes || !(FBytes.startsWith("GIF87a") || FBytes.startsWith("GIF89a"))) return false;
    FPos = HeaderBytes;
    SkipColorTable(Byte(10));
    while (FPos < FBytes.size()) {
      switch (Byte(FPos++)) {
        case Trailer:
          return true;
        case ExtensionIntroducer:
          ++FPos;  // label
          if (!SkipSubBlocks()) return false;
          break;
        case ImageSeparator:
          if (FPos + ImageDescriptorBytes > FBytes.size()) return false;
          FPos += ImageDescriptorBytes;
          SkipColorTable(Byte(FPos - 1));
          ++FPos;  // LZW minimum code size
          if (!SkipSubBlocks()) return false;
          break;
        default:
          return false;
      }
    }
    return false;
  }

 private:
  unsigned char Byte(qsizetype at) const { return static_cast<unsigned char>(FBytes[at]); }

  // A colour table follows when the top bit of the packed field is set; its size is 3 * 2^(n+1).
  void SkipColorTable(unsigned char packed) {
    if (packed & 0x80) FPos += 3 * (qsizetype(1) << ((packed & 0x07) + 1));
  }

  bool SkipSubBlocks() {
    while (FPos < FBytes.size()) {
      const unsigned char length = Byte(FPos++);
      if (length == 0) return true;
      FPos += length;
    }
    return false;
  }

  const QByteArray& FBytes;
  qsizetype FPos = 0;
};

}  // namespace

bool IsCompleteGif(const QByteArray& bytes) { return TGifWalker(bytes).Complete(); }

QImage DecodeMonitorGif(const QByteArray& bytes) { return IsCompleteGif(bytes) ? DecodeBitmap(bytes) : QImage(); }
