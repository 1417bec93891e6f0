// Qt reads every saved PNG as the BMP of the same graphic: the window
// program's own picture library must agree with the files it writes.

#include <QImage>
#include <QtTest>

#include "core/app/program.h"
#include "core/export/graphic_file.h"
#include "core/scan/graphic_tree.h"
#include "support/sample_graphics.h"

using namespace pixtrove;
using namespace pixtrove::testing;

namespace {

QImage Decoded(const std::vector<uint8_t>& file, const char* format) {
  return QImage::fromData(file.data(), static_cast<int>(file.size()), format);
}

}  // namespace

class PngDecodeTest : public QObject {
  Q_OBJECT

 private slots:
  void qtReadsEveryPngAsItsBmp() {
    ScannedSample sample;
    for (const SampleGraphic& graphic : sample.EveryGraphic()) {
      NodeClick(ViewOf(sample.program()), graphic.Node);
      const Picture& surface = sample.program().viewer.CurrentGraphic.Graphic;
      const QImage bmp = Decoded(EncodeGraphic(surface, GraphicFileFormat::kBmp), "BMP");
      const QImage png = Decoded(EncodeGraphic(surface, GraphicFileFormat::kPng), "PNG");
      const QByteArray where = QByteArray::fromStdString(SortName(graphic.Sort) + " at node " + std::to_string(graphic.Node));
      QVERIFY2(!bmp.isNull() && !png.isNull(), where);
      QCOMPARE(png.size(), bmp.size());

      if (graphic.Sort == GraphicSort::kPaletteSheet) {
        QCOMPARE(png.convertToFormat(QImage::Format_RGB32), bmp.convertToFormat(QImage::Format_RGB32));
        QVERIFY2(!png.hasAlphaChannel(), where);
        continue;
      }
      QCOMPARE(bmp.format(), QImage::Format_Indexed8);
      QCOMPARE(png.format(), QImage::Format_Indexed8);
      // The whole colour table in its order; index 0 alone transparent for
      // fonts and sprites, whose background it is.
      const bool transparent = graphic.Sort == GraphicSort::kFont || graphic.Sort == GraphicSort::kSprite;
      QCOMPARE(png.colorCount(), 256);
      QCOMPARE(bmp.colorCount(), 256);
      for (int i = 0; i < 256; ++i) {
        QCOMPARE(qRgb(qRed(png.color(i)), qGreen(png.color(i)), qBlue(png.color(i))), bmp.color(i) | 0xFF000000u);
        QCOMPARE(qAlpha(png.color(i)), i == 0 && transparent ? 0 : 255);
      }
      for (int y = 0; y < bmp.height(); ++y) {
        QVERIFY2(std::equal(bmp.constScanLine(y), bmp.constScanLine(y) + bmp.width(), png.constScanLine(y)), where);
      }
    }
  }
};

QTEST_GUILESS_MAIN(PngDecodeTest)
#include "png_decode_test.moc"
