#pragma once
// The user-interface texts: the slots read from a language file, and the
// choice of help file that goes with the language.
//
// A language file holds one slot per line, CR LF between lines, in the
// single-byte code page of its language (LanguageCodePage), with every
// character code raised by kLanguageShift so that the files do not read as
// plain text in an editor. Here the texts live as UTF-8.

#include <array>
#include <filesystem>
#include <string>
#include <string_view>

namespace pixtrove {

inline constexpr int kLangTextCount = 193;
using LangTexts = std::array<std::string, kLangTextCount>;

// The slots the program reads, by what each text is. The number is the line
// of the language file; the files are the fixed part, so a name never moves
// to another number. Slots 0 to 2 and 120 are read and used nowhere.
enum LangSlot : int {
  kSlotLanguageChanged = 3,  // message after a change of language
  kSlotOk = 4,               // OK buttons
  kSlotCancel = 5,           // Cancel buttons
  // Menus, toolbar and the pop-up menu.
  kSlotMenuFile = 6,
  kSlotMenuFileScan = 7,
  kSlotMenuFileClose = 8,
  kSlotMenuFileSave = 9,  // also the Save toolbar button
  kSlotMenuFileSaveAll = 10,
  kSlotMenuFileZipAll = 11,
  kSlotMenuFileExit = 12,
  kSlotMenuEdit = 13,
  kSlotMenuEditDim = 14,       // also the Dim toolbar button
  kSlotMenuEditBrighten = 15,  // also the Brighten toolbar button
  kSlotMenuEditZoom = 16,
  kSlotMenuMapPalette = 17,
  kSlotMenuView = 18,
  kSlotMenuViewNormalSize = 19,
  kSlotMenuViewSlideShow = 20,  // also the Slide Show toolbar button
  kSlotMenuOptions = 21,
  kSlotMenuOptionsAutoSave = 22,
  kSlotMenuOptionsSettings = 23,
  kSlotMenuOptionsLanguage = 24,
  kSlotMenuHelp = 25,
  kSlotMenuHelpContents = 26,
  kSlotMenuHelpIndex = 27,
  kSlotMenuHelpSearch = 28,
  kSlotMenuHelpMemory = 29,
  kSlotMenuHelpAbout = 30,
  kSlotZoomBoxTip = 31,
  kSlotZoomSliderTip = 32,
  // Status bar: panel captions and tooltips.
  kSlotStatusSource = 33,
  kSlotStatusFileTip = 34,
  kSlotStatusSavedTip = 35,
  kSlotStatusWidth = 36,
  kSlotStatusWidthTip = 37,
  kSlotStatusHeight = 38,
  kSlotStatusHeightTip = 39,
  // Messages.
  kSlotPalettesMissing = 40,     // a brightness palette could not be read
  kSlotReplaceArchive = 41,      // the ZIP archive exists: replace it?
  kSlotArchiveNotCreated = 42,   // the ZIP archive could not be created
  // Folder browser.
  kSlotBrowseGameTitle = 43,
  kSlotBrowseSaveTitle = 44,  // also the folder list's tooltip
  kSlotBrowseUpTip = 45,
  kSlotBrowseDriveTip = 46,
  // Scan dialog.
  kSlotScanTitle = 47,
  kSlotScanHeading = 48,
  kSlotScanEditionTip = 49,  // followed by the edition name in quotes
  kSlotEditionTsk = 50,
  kSlotEditionTpr = 51,
  kSlotEditionUnknown = 52,
  kSlotScanWait = 53,  // followed by dots
  // Tree labels.
  kSlotNodePalettes = 54,
  kSlotNodeFonts = 55,
  kSlotNodeTextures = 56,
  kSlotNodeImages = 57,
  kSlotBrightnessPalette = 58,  // also the map-palette entry back to the brightness level
  kSlotGamePalette = 59,
  kSlotTexturePalette = 60,
  kSlotUnknownPalette = 61,
  kSlotFontLabel = 62,
  kSlotTextureLabel = 63,
  kSlotImageLabel = 64,
  // Scan report.
  kSlotReportTitle = 65,
  kSlotReportHeading = 66,
  kSlotReportResults = 67,
  kSlotReportGameFolder = 68,  // the first of eight row labels, 68 to 75
  kSlotReportEdition = 69,
  kSlotReportFilesFound = 70,
  kSlotReportPalettes = 71,
  kSlotReportFonts = 72,
  kSlotReportTextures = 73,
  kSlotReportImages = 74,
  kSlotReportTotal = 75,
  kSlotReportNoShow = 76,
  kSlotReportClose = 77,
  // About box.
  kSlotAboutTitle = 78,
  kSlotAboutVersion = 79,
  kSlotAboutLicense1 = 80,
  kSlotAboutLicense2 = 81,
  kSlotAboutLicense3 = 82,
  kSlotAboutLibraryLicences = 83,  // the link to the licences of giflib, libdeflate, libpng and zlib
  kSlotAboutBugs = 84,
  kSlotAboutGermany = 85,
  kSlotAboutNetherlands = 86,
  kSlotAboutPoland = 87,
  kSlotLinkNotOpened = 88,  // message: a web address could not be opened
  // Save-all dialog.
  kSlotSaveAllTitle = 89,
  kSlotSaveAllHeading = 90,
  kSlotSaveAllZipTip = 91,
  kSlotSaveAllBmpTip = 92,
  kSlotZipBatchFailed = 93,  // message: saved files could not join the archive
  // Settings dialog.
  kSlotSettingsTitle = 94,
  kSlotSettingsGamePathFrame = 95,
  kSlotSettingsGamePathTip = 96,
  kSlotSettingsReportFrame = 97,
  kSlotSettingsShowReport = 98,
  kSlotSettingsShowReportTip = 99,
  kSlotSettingsSavePathFrame = 100,  // also the save path field's tooltip
  kSlotSettingsSaveProgramTip = 101,
  kSlotSettingsGamePathWord = 102,   // "<Game Path>", followed by the save sub-folder
  kSlotSaveSubFolder = 103,          // "/Graphics/": the save sub-folder between separators
  kSlotSettingsSaveGameTip = 104,
  kSlotSettingsSaveOther = 105,
  kSlotSettingsSaveOtherTip = 106,
  kSlotSettingsZipFrame = 107,
  kSlotSettingsZipNameTip = 108,
  kSlotSettingsSlideShowFrame = 109,
  kSlotSettingsCycleAll = 110,
  kSlotSettingsCycleAllTip = 111,
  kSlotSettingsCycleNext = 112,
  kSlotSettingsCycleNextTip = 113,
  kSlotSettingsCycleCountTip = 114,
  kSlotSettingsDelayTip = 115,
  kSlotSettingsDelayUnit = 116,
  kSlotSettingsRepeat = 117,
  kSlotSettingsRepeatTip = 118,
  kSlotSaveFolderMissing = 119,  // first line of the question for a missing save folder
  kSlotSaveFolderCreated = 121,  // its second part, after the program title
  // Memory status box.
  kSlotMemoryTitle = 122,
  kSlotMemoryLoad = 123,
  kSlotMemoryPhysical = 124,
  kSlotMemoryPageFile = 125,
  kSlotMemoryOf = 126,
  kSlotMemoryUnit = 127,
  // Error report.
  kSlotErrorHeading = 128,  // what failed, when the procedure names no task of its own
  kSlotErrorNumber = 129,
  kSlotErrorDescription = 130,
  kSlotErrorSource = 131,
  kSlotErrorCodeSource = 132,
  kSlotSettingsFileFormatFrame = 133,  // the first slot added after the first release
  kSlotOldArchiveKept = 134,  // message: a ZIP run that did not complete left the old archive as it was
  kSlotMenuContextSavePalette = 135,  // context menu: the palette shown as files for paint programs
  kSlotStatusOffset = 136,     // status bar label of a sprite's drawing offset
  kSlotStatusOffsetTip = 137,  // and the tooltip of its value
  kSlotMenuViewShowOrigin = 138,  // View menu: the crosshair at a sprite's anchor point
  kSlotCanvasTooLarge = 139,      // message after an archive's name: its sprites went out unaligned
  kSlotMenuFileSaveSheet = 140,   // File menu: the sprite sheet of the selected sprite's archive
  kSlotSettingsAlignSprites = 141,     // settings dialog: sprites of Save All on their archive's canvas
  kSlotSettingsAlignSpritesTip = 142,
  kSlotMenuEditCopy = 143,       // Edit menu: the graphic shown onto the clipboard
  kSlotStatusPixel = 144,        // status bar label of the pixel under the pointer
  kSlotStatusPixelTip = 145,     // and the tooltip of its value
  kSlotMenuViewCheckerboard = 146,      // View menu: fonts' and sprites' background over a checkerboard
  kSlotMenuViewBackgroundColour = 147,  // View menu: ... or over a colour the user picks
  // Settings dialog: a save folder that can never be made, followed by the
  // existing path that stands in the way.
  kSlotSaveFolderIsFile = 148,
  kSlotSaveFolderNotWritable = 149,
  kSlotBrowseChosenFolder = 150,  // folder browser: the caption of the folder OK takes
  // Error report: what could not be done, by the procedure that caught the
  // error ...
  kSlotErrorReadingLanguage = 151,
  kSlotErrorSaving = 152,
  kSlotErrorWritingArchive = 153,
  kSlotErrorShowing = 154,
  kSlotErrorReadingGame = 155,
  // ... why, by the error's number ...
  kSlotErrorFileMissing = 156,
  kSlotErrorFolderMissing = 157,
  kSlotErrorNoPermission = 158,
  kSlotErrorDiskFull = 159,
  kSlotErrorDamagedFile = 160,
  kSlotErrorOutOfMemory = 161,
  kSlotErrorBadFileName = 162,
  // ... and, where trying again can help, what to do first.
  kSlotErrorFreeSpace = 163,
  kSlotErrorFreeMemory = 164,
  kSlotErrorTryAgain = 165,
  kSlotNodeDemoPictures = 166,  // the tree's group row of the demo pictures under "Images"
  kSlotFilterPlaceholder = 167,  // the filter box above the tree, while empty
  kSlotMenuFileSaveSelected = 168,  // File menu: the graphics selected in the grid, as Save All saves them
  kSlotMenuFileSaveAnimation = 169,  // File menu: the selected sprites as an animated GIF or numbered PNG files
  kSlotMenuViewPlay = 170,  // View menu: the selected sprites played in order, aligned by their offsets
  kSlotMenuViewBackAndForth = 171,  // View menu: playing forwards, then backwards, instead of round
  kSlotMenuViewFrameRate = 172,  // View menu: the frames a second of Play and of a saved animation
  kSlotFrameRatePrompt = 173,  // the question of Frame Rate
  kSlotThumbnailSizeTip = 174,  // the grid's size slider
  kSlotAnimationGif = 175,  // Save Animation: the file type of an animated GIF
  kSlotAnimationPngSequence = 176,  // Save Animation: the file type of numbered PNG files
  kSlotMenuFileBuildArchive = 177,  // File menu: a new sprite archive from edited pictures
  kSlotMenuFileOpenArchive = 178,  // File menu: the sprites of one archive file, in the game's colours
  kSlotBuildArchiveTitle = 179,  // Build Archive: the dialog's title
  kSlotBuildArchiveFrom = 180,  // Build Archive: the archive of the game the new one starts from
  kSlotBuildArchivePictures = 181,  // Build Archive: the folder of edited pictures
  kSlotBuildArchiveTarget = 182,  // Build Archive: the file the new archive is written to
  kSlotBuildArchiveBrowse = 183,  // Build Archive: the buttons that open a file or folder dialog
  kSlotBuildArchiveExact = 184,  // Build Archive: refuse every picture that needed its colours mapped
  kSlotBuildArchiveSkipBad = 185,  // Build Archive: keep the sprite of a picture that cannot be read
  kSlotBuildArchiveShowChanges = 186,  // Build Archive: what the new archive would change, before it is written
  kSlotBuildArchiveBuild = 187,  // Build Archive: writes the new archive
  kSlotBuildArchiveSummary = 188,  // Build Archive: the changes, %1 to %4 the sprites replaced, added, dropped and with a new offset alone
  kSlotBuildArchiveMapped = 189,  // Build Archive: a picture mapped to the sprite's palette, %1 the file, %2 pixels changed, %3 the largest colour distance
  kSlotBuildArchiveNothing = 190,  // Build Archive: the run stopped before writing
  kSlotBuildArchiveBuilt = 191,  // Build Archive: the question after the new archive has been written
  kSlotOpenArchiveFilter = 192,  // Open Archive and Build Archive: the file type of sprite archives

};

// Language files of the first release hold 133 slots; the slots added since
// come after them. A file that ends after its first 133 lines is still
// complete: each added slot it lacks gets the English text below.
inline constexpr int kFirstAddedSlot = kSlotSettingsFileFormatFrame;
inline constexpr std::array<std::string_view, kLangTextCount - kFirstAddedSlot> kAddedSlotsInEnglish = {
    "File format",  // 133: the settings dialog's file format frame
    "The archive that was there before has been kept.",  // 134
    "Save &Palette (GIMP, JASC, Adobe)",  // 135
    "Offset",  // 136
    "The sprite's drawing offset (x, y): where its top-left corner lies from its anchor point",  // 137
    "Show &Origin",  // 138
    "The sprites of this archive were saved unaligned: their offsets would need a canvas larger than "
    "16384 pixels a side.",  // 139
    "Save Sprite S&heet",  // 140
    "Align sprites by their offsets",  // 141
    "Save All and the ZIP archive put every sprite of an archive on one canvas, its anchor point at the same "
    "place, so that the frames of an animation line up",  // 142
    "&Copy Graphic",  // 143
    "Pixel",  // 144
    "The pixel under the pointer: x, y in the graphic (for a sprite also from its anchor point), its palette "
    "index and its colour",  // 145
    "&Checkerboard Background",  // 146
    "Background Co&lour...",  // 147
    "The save folder cannot be created: this is a file, not a folder:",  // 148
    "The save folder cannot be created: you may not write to this folder:",  // 149
    "Selected folder:",  // 150
    "The language file could not be read.",  // 151
    "The file could not be saved.",  // 152
    "The ZIP archive could not be written.",  // 153
    "The graphic could not be shown.",  // 154
    "A file of the game could not be read.",  // 155
    "The file does not exist.",  // 156
    "The folder does not exist.",  // 157
    "You have no permission to use this file or folder.",  // 158
    "The disk is full.",  // 159
    "The file is damaged or shorter than it should be.",  // 160
    "There is not enough memory.",  // 161
    "The file system does not accept this name: it is too long or holds a character it refuses.",  // 162
    "Free some space on the disk, then try again.",  // 163
    "Close other programs, then try again.",  // 164
    "Please try again.",  // 165
    "Demo pictures",  // 166
    "Filter (Ctrl+F): a name, a number or 100-199",  // 167
    "Save Se&lected...",  // 168
    "Save A&nimation...",  // 169
    "&Play",  // 170
    "&Back and Forth",  // 171
    "Frame &Rate...",  // 172
    "Frames a second (1 to 60):",  // 173
    "The size of the thumbnails (Ctrl and the mouse wheel change it too)",  // 174
    "Animated GIF",  // 175
    "Numbered PNG files",  // 176
    "&Build Archive...",  // 177
    "&Open Archive...",  // 178
    "Build Archive",  // 179
    "&Archive of the game:",  // 180
    "&Pictures folder:",  // 181
    "&New archive:",  // 182
    "Browse...",  // 183
    "Only pictures in the archive's own colours (&exact)",  // 184
    "Pass over pictures that cannot be &read",  // 185
    "&Show Changes",  // 186
    "B&uild",  // 187
    "Replaced: %1, added: %2, dropped: %3, new offsets: %4",  // 188
    "%1: colours mapped to the palette, %2 pixels changed, largest colour distance %3",  // 189
    "Nothing was written.",  // 190
    "The new archive has been written. Open it now to check it?",  // 191
    "Sprite archives",  // 192
};

// The amount by which every stored character code is raised. One keeps every
// Windows-1252 character but the last (0xFF) storable.
inline constexpr int kLanguageShift = 1;

// The captions of the language menu; a caption without its "&" names the
// language's files. The last entry is hidden in the menu.
// The first release shipped the first three.
inline constexpr size_t kFirstReleaseLanguages = 3;
inline constexpr std::array<std::string_view, 4> kLanguageMenuCaptions = {
    "&English", "&Deutsch", "&Nederlands", "&Polski"};
// English, the language the program falls back to.
inline constexpr int kEnglishMenuIndex = 0;

std::string LanguageName(int menu_index);

// The single-byte code pages language files are stored in.
enum class CodePage { Windows1252, Windows1250 };

// The code page of a language's file, by language name: Windows-1250 for
// Polski (Windows-1252 has no ą, ę, ł, ś, ż ...), Windows-1252 for all others.
CodePage LanguageCodePage(std::string_view language_name);

// One stored line to UTF-8; throws when a stored code is below the shift.
std::string DecodeLanguageLine(std::string_view stored, CodePage code_page = CodePage::Windows1252);

// One UTF-8 line to its stored form; throws std::invalid_argument when a
// character has no code in the code page or cannot be raised by the shift
// (used when building the language files).
std::string EncodeLanguageLine(std::string_view utf8, CodePage code_page = CodePage::Windows1252);

// Single-byte text in a code page to UTF-8.
std::string SingleByteToUtf8(std::string_view bytes, CodePage code_page);

}  // namespace pixtrove
