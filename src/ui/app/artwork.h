#pragma once
// The pictures the windows show: logo, window icon, toolbar and tree images,
// the scan animation's frames and the splitter's cursor. They are looked up
// in the program's resources under fixed names; until a picture is there, a
// plain drawn stand-in of the right size keeps every window usable.

#include <QCursor>
#include <QIcon>
#include <QPixmap>
#include <QString>

namespace pixtrove::ui {

// 155 x 249 pixels on magenta (255, 0, 255), which the viewer makes transparent.
QPixmap LogoPicture();

// The logo with its magenta background made transparent (`pbxZorLogo`).
QPixmap TransparentLogo();

QIcon WindowIcon();

// Toolbar images 1 to 4 (Save, Dim, Brighten, Slide Show); image 1 is also
// the saved mark of the status bar.
QIcon ToolbarImage(int index);

// Tree images 1 to 11, numbered as the graphic tree numbers them.
QIcon TreeImage(int index);

// Scan animation frames 1 to 18, 48 x 46 pixels on magenta: 1-6 for "TSK",
// 7-12 for "TPR", 13-18 for any other edition.
QPixmap AnimationPicture(int index);

// The left-right split cursor of `lblPanelHandle`, hot spot at (15, 15).
QCursor SplitCursor();

// Magenta, the key colour of every picture with a transparent background.
inline constexpr unsigned kKeyColour = 0xFF00FF;

QPixmap WithoutKeyColour(const QPixmap& picture);

}  // namespace pixtrove::ui
