#pragma once
// The program's own pictures, from the resource file (":/images/..."):
// logo, icons, toolbar and tree images, scan animation frames, cursors.
// Every accessor makes sure the resources are registered, which a static
// library cannot do by itself.

#include <QCursor>
#include <QIcon>
#include <QImage>
#include <QPixmap>

namespace pixtrove::ui {

// Registers ":/images/..." once; call it before naming a resource path
// directly. The accessors below call it themselves.
void EnsureArtworkResources();

// The background colour of the logo and the animation frames, which the
// windows treat as transparent.
inline constexpr QRgb kKeyColour = 0xFFFF00FF;

// The 155 x 249 logo on its magenta background.
QImage Logo();

// The logo with its magenta made transparent, as the main window and the
// about box show it.
QImage ZorLogo();

// A copy of image in which every pixel of the key colour is transparent.
QImage KeyedOut(const QImage& image, QRgb key = kKeyColour);

// The window icon in all its sizes.
QIcon WindowIcon();

// Toolbar images 1 to 6 (`imgTools`): 1 save graphic (also the saved mark of
// the status bar), 2 dim, 3 brighten, 4 slide show, 5 game folder, 6 ZIP
// archive; 16 and 24 pixels.
QIcon ToolImage(int index);
QPixmap ToolPixmap(int index, int size = 16);

// Tree images 1 to 11 (`imgTreeView`), 16 x 16: 1 root "TSK", 2 root "TPR",
// 3 root of another edition, 4 to 7 the category nodes "Palettes", "Fonts",
// "Textures", "Images", 8 to 11 palette, font, texture and image nodes.
QIcon TreeImage(int index);

// Scan animation frames 1 to 18 (`imlAnimate`), 48 x 46 on magenta: 1-6 "TSK",
// 7-12 "TPR", 13-18 "Unknown".
QImage ScanFrame(int index);

// Save-all dialog pictures (`imlSave`), 32 x 32: 1 a ZIP run, 2 a BMP run.
QPixmap SaveImage(int index);

// The splitter's left-right cursor, hot spot (15, 15).
QCursor SplitCursor();

// The pointing hand of the link labels, hot spot at the fingertip.
QCursor LinkCursor();

// The splash window's artwork, 383 x 308.
QPixmap SplashArtwork();

}  // namespace pixtrove::ui
