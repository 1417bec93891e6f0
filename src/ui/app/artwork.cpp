/*
 * Loads the program's own artwork from the Qt resource tree under ":/images/", building file names
 * from an index and a name table or from a fixed name. Each accessor first calls
 * EnsureArtworkResources, so no call order is needed, and an out-of-range index gives a null
 * result.
 */
#include "ui/app/artwork.h"

#include <QString>

// Q_INIT_RESOURCE has to be used outside any namespace.
static void RegisterArtwork() { Q_INIT_RESOURCE(resources); }

namespace pixtrove::ui {

namespace {

QString ImagePath(const QString& name) { return QStringLiteral(":/images/") + name; }

}  // namespace

void EnsureArtworkResources() {
  // The comma expression runs the registration and then yields true. As a function-local static it
  // is initialised only once, on the first call, even when several threads arrive together.
  static const bool registered = (RegisterArtwork(), true);
  (void)registered;
}

QImage Logo() {
  EnsureArtworkResources();
  return QImage(ImagePath("logo.png")).convertToFormat(QImage::Format_ARGB32);
}

// Works on an ARGB32 copy so each row can be read as QRgb words. ORing in full alpha makes a pixel
// match whatever its alpha: 0x00FF00FF becomes 0xFFFF00FF and is cleared to 0, fully transparent.
// A key without full alpha matches nothing.
QImage KeyedOut(const QImage& image, QRgb key) {
  QImage out = image.convertToFormat(QImage::Format_ARGB32);
  for (int y = 0; y < out.height(); ++y) {
    auto* row = reinterpret_cast<QRgb*>(out.scanLine(y));
    for (int x = 0; x < out.width(); ++x)
      if ((row[x] | 0xFF000000u) == key) row[x] = 0;
  }
  return out;
}

QImage ZorLogo() { return KeyedOut(Logo()); }

QIcon WindowIcon() {
  EnsureArtworkResources();
  QIcon icon;
  icon.addFile(ImagePath("pixtrove-48.png"), QSize(48, 48));
  icon.addFile(ImagePath("pixtrove-256.png"), QSize(256, 256));
  return icon;
}

namespace {

const char* const kToolNames[] = {"save", "dim", "brighten", "slideshow", "gamefolder", "zip"};
const char* const kTreeNames[] = {"root-tsk", "root-tpr", "root-other", "palettes", "fonts",    "textures",
                                  "images",   "palette",  "font",       "texture",  "image"};

}  // namespace

QPixmap ToolPixmap(int index, int size) {
  EnsureArtworkResources();
  // Guards the kToolNames lookup; ToolPixmap(2, 24) loads ":/images/tool-2-dim-24.png".
  if (index < 1 || index > 6) return {};
  return QPixmap(ImagePath(QString("tool-%1-%2-%3.png").arg(index).arg(kToolNames[index - 1]).arg(size)));
}

QIcon ToolImage(int index) {
  QIcon icon;
  for (int size : {16, 24}) {
    QPixmap pixmap = ToolPixmap(index, size);
    if (!pixmap.isNull()) icon.addPixmap(pixmap);
  }
  return icon;
}

QIcon TreeImage(int index) {
  EnsureArtworkResources();
  if (index < 1 || index > 11) return {};
  return QIcon(ImagePath(QString("tree-%1-%2.png").arg(index).arg(kTreeNames[index - 1])));
}

QImage ScanFrame(int index) {
  EnsureArtworkResources();
  if (index < 1 || index > 18) return {};
  // Pads the index to two digits, so frame 3 is "scan-03.png".
  return QImage(ImagePath(QString("scan-%1.png").arg(index, 2, 10, QChar('0'))))
      .convertToFormat(QImage::Format_ARGB32);
}

QPixmap SaveImage(int index) {
  EnsureArtworkResources();
  if (index == 1) return QPixmap(ImagePath("save-1-zip.png"));
  if (index == 2) return QPixmap(ImagePath("save-2-bmp.png"));
  return {};
}

QCursor SplitCursor() {
  EnsureArtworkResources();
  return QCursor(QPixmap(ImagePath("cursor-split.png")), 15, 15);
}

QCursor LinkCursor() {
  EnsureArtworkResources();
  return QCursor(QPixmap(ImagePath("cursor-link.png")), 6, 1);
}

QPixmap SplashArtwork() {
  EnsureArtworkResources();
  return QPixmap(ImagePath("splash.png"));
}

}  // namespace pixtrove::ui
