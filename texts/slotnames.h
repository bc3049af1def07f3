// Text slots added after the first table, by name, so that renumbering them touches this file alone.
#pragma once

namespace slot {

// The program's name as the window and the texts show it, from the first table.
inline constexpr int ProgramName = 214;

// The command line's --help text: "Usage:", the option placeholder, what the program does,
// the options' title, and what each option does.
inline constexpr int HelpUsage = 219;
inline constexpr int HelpOptionPlaceholder = 220;
inline constexpr int HelpSummary = 221;
inline constexpr int HelpOptionsTitle = 222;
inline constexpr int HelpOptionHelp = 223;
inline constexpr int HelpOptionVersion = 224;

// The message when the coefficients cannot be saved: its title, what failed, "File:",
// "Reason:", that the new values stay in force, and the reasons by kind.
inline constexpr int SaveFailureTitle = 225;
inline constexpr int SaveFailureHeadline = 226;
inline constexpr int SaveFailureFile = 227;
inline constexpr int SaveFailureReason = 228;
inline constexpr int SaveFailureStayInForce = 229;
inline constexpr int ReasonPermissionDenied = 230;
inline constexpr int ReasonReadOnlyFileSystem = 231;
inline constexpr int ReasonNoSpace = 232;
inline constexpr int ReasonIsDirectory = 233;
inline constexpr int ReasonNoSuchDirectory = 234;
inline constexpr int ReasonNotRegularFile = 235;
inline constexpr int ReasonOther = 236;

// 237 and on: the command line's headings and messages, named in cli/clitexts.h.

// List files, the CSV export and the report, one block: renumbering it changes ListFirst alone.
inline constexpr int ListFirst = 381; // after the sizing window's block below
// Tool-button hints and menu entries.
inline constexpr int ListToolOpen = ListFirst + 0;
inline constexpr int ListToolSave = ListFirst + 1;
inline constexpr int ListToolReport = ListFirst + 2;
inline constexpr int ListMenuOpen = ListFirst + 3;
inline constexpr int ListMenuOpenLast = ListFirst + 4;
inline constexpr int ListMenuNoRecent = ListFirst + 5;
inline constexpr int ListMenuSave = ListFirst + 6;
inline constexpr int ListMenuSaveAs = ListFirst + 7;
inline constexpr int ListMenuExportCsv = ListFirst + 8;
inline constexpr int ListMenuProjectTitle = ListFirst + 9;
inline constexpr int ListMenuReportPdf = ListFirst + 10;
inline constexpr int ListMenuPrintPreview = ListFirst + 11;
inline constexpr int ListMenuPrint = ListFirst + 12;
inline constexpr int ListMenuDarcyColumns = ListFirst + 13;
// The window title's name for a list without a file.
inline constexpr int ListUntitled = ListFirst + 14;
// File dialogs: the filters' names and the captions.
inline constexpr int ListFilterLists = ListFirst + 15;
inline constexpr int ListFilterCsv = ListFirst + 16;
inline constexpr int ListFilterPdf = ListFirst + 17;
inline constexpr int ListCaptionSaveAs = ListFirst + 18;
inline constexpr int ListCaptionExportCsv = ListFirst + 19;
inline constexpr int ListCaptionReportPdf = ListFirst + 20;
// The question before unsaved pipes would go.
inline constexpr int ListUnsavedTitle = ListFirst + 21;
inline constexpr int ListUnsavedOnClose = ListFirst + 22;
inline constexpr int ListUnsavedOnOpen = ListFirst + 23;
// A file that does not open: title, what failed, that the list stays, the reasons by kind.
inline constexpr int ListOpenFailureTitle = ListFirst + 24;
inline constexpr int ListOpenFailureHeadline = ListFirst + 25;
inline constexpr int ListOpenFailureUnchanged = ListFirst + 26;
inline constexpr int ListReasonNotFound = ListFirst + 27;
inline constexpr int ListReasonNoPermission = ListFirst + 28;
inline constexpr int ListReasonUnreadable = ListFirst + 29;
inline constexpr int ListReasonTooLarge = ListFirst + 30;
inline constexpr int ListReasonEmpty = ListFirst + 31;
inline constexpr int ListReasonNotAList = ListFirst + 32;
inline constexpr int ListReasonNewerVersion = ListFirst + 33;
inline constexpr int ListFormatVersion = ListFirst + 34;
inline constexpr int ListReasonDamaged = ListFirst + 35;
inline constexpr int ListReasonTruncated = ListFirst + 36;
inline constexpr int ListReasonInvalid = ListFirst + 37;
// A file that cannot be written: what failed by kind, and that the list stays.
inline constexpr int ListSaveFailureHeadline = ListFirst + 38;
inline constexpr int ListCsvFailureHeadline = ListFirst + 39;
inline constexpr int ListReportFailureHeadline = ListFirst + 40;
inline constexpr int ListWriteFailureKept = ListFirst + 41;
// The project title's field.
inline constexpr int ListTitleLabel = ListFirst + 42;
// The report: heading and facts, the formulas with their symbols and constants, the extra columns.
inline constexpr int ReportHeading = ListFirst + 43;
inline constexpr int ReportProject = ListFirst + 44;
inline constexpr int ReportListFile = ListFirst + 45;
inline constexpr int ReportDate = ListFirst + 46;
inline constexpr int ReportProgram = ListFirst + 47;
inline constexpr int ReportHwHeading = ListFirst + 48;
inline constexpr int ReportHwFormula = ListFirst + 49;
inline constexpr int ReportHwSymbols = ListFirst + 50;
inline constexpr int ReportCoefficientsHeading = ListFirst + 51;
inline constexpr int ReportFamily = ListFirst + 52;
inline constexpr int ReportRowCoefficientNote = ListFirst + 53;
inline constexpr int ReportDwHeading = ListFirst + 54;
inline constexpr int ReportDwFormula = ListFirst + 55;
inline constexpr int ReportDwSymbols = ListFirst + 56;
inline constexpr int ReportRoughness = ListFirst + 57;
inline constexpr int ReportTemperature = ListFirst + 58;
inline constexpr int ReportViscosity = ListFirst + 59;
inline constexpr int ReportGravity = ListFirst + 60;
inline constexpr int ReportDwGradient = ListFirst + 61;
inline constexpr int ReportDwHeadLoss = ListFirst + 62;
inline constexpr int ReportReynolds = ListFirst + 63;
inline constexpr int ReportFriction = ListFirst + 64;
inline constexpr int ReportNoPipes = ListFirst + 65;
inline constexpr int ReportPage = ListFirst + 66;
// --help: the list file the program takes, and what it does with it.
inline constexpr int HelpFilePlaceholder = ListFirst + 67;
inline constexpr int HelpFile = ListFirst + 68;
inline constexpr int ListSlotsEnd = ListFirst + 69;

// A module that cannot be loaded (app/modules.h): the title, what could not be done, the reason
// when its file is missing or does not load, and that the rest of the program works on.
inline constexpr int ModuleFirst = 450; // after the list files' block
inline constexpr int ModuleFailureTitle = ModuleFirst + 0;
inline constexpr int ModuleSizingHeadline = ModuleFirst + 1;
inline constexpr int ModulePrintingHeadline = ModuleFirst + 2;
inline constexpr int ModuleMissing = ModuleFirst + 3;
inline constexpr int ModuleNotLoaded = ModuleFirst + 4;
inline constexpr int ModuleRestWorks = ModuleFirst + 5;
inline constexpr int ModuleSlotsEnd = ModuleFirst + 6;

// The language of the texts: the option's help line, the reason a value is refused and the
// window's note that it starts in Turkish then, the window's menu entries and what it says on a
// choice.
inline constexpr int LanguageFirst = 456; // after the modules' block
inline constexpr int HelpOptionLanguage = LanguageFirst + 0;
inline constexpr int LanguageUnknown = LanguageFirst + 1;
inline constexpr int LanguageStartedTurkish = LanguageFirst + 2;
inline constexpr int LanguageMenuHeading = LanguageFirst + 3;
inline constexpr int LanguageMenuTurkish = LanguageFirst + 4;
inline constexpr int LanguageMenuEnglish = LanguageFirst + 5;
inline constexpr int LanguageNextStart = LanguageFirst + 6;
inline constexpr int LanguageNotKept = LanguageFirst + 7;
inline constexpr int LanguageSlotsEnd = LanguageFirst + 8;

// The help's page of keys: its list item, header, and two sections each followed by its lines.
inline constexpr int KeysFirst = 480; // after the sizing window's later texts
inline constexpr int KeysHelpItem = KeysFirst + 0;
inline constexpr int KeysHelpHeader = KeysFirst + 1;
inline constexpr int KeysMainWindow = KeysFirst + 2; // then 7 lines
inline constexpr int KeysToolBar = KeysFirst + 10;   // then 4 lines
inline constexpr int KeysEnd = KeysFirst + 15;

// List files, second block: the refusals of rows the window never gives, the question before a
// save over a file changed on disk, and the report's note on a Darcy–Weisbach total without every row.
inline constexpr int ListMoreFirst = 495; // after the keys' block
inline constexpr int ListReasonImpossible = ListMoreFirst + 0;
inline constexpr int ListReasonCellsDisagree = ListMoreFirst + 1;
inline constexpr int ListChangedTitle = ListMoreFirst + 2;
inline constexpr int ListChangedQuestion = ListMoreFirst + 3;
inline constexpr int ListChangedOverwrite = ListMoreFirst + 4;
inline constexpr int ListChangedSaveAs = ListMoreFirst + 5;
inline constexpr int ReportDwTotalMissing = ListMoreFirst + 6;
inline constexpr int ListMoreSlotsEnd = ListMoreFirst + 7;

} // namespace slot

// The sizing window, its tool button and the help page "Formulas": one block, renumbered by
// changing First alone.
namespace SizingText {

inline constexpr int First = 315; // after the command line's block (cli/clitexts.h)

inline constexpr int ToolHint = First + 0;
inline constexpr int WindowTitle = First + 1;
inline constexpr int GroupInputs = First + 2;
inline constexpr int LabelMinVelocity = First + 3;
inline constexpr int LabelMaxVelocity = First + 4;
inline constexpr int LabelMaxGradient = First + 5;
inline constexpr int LabelMinPressure = First + 6;
inline constexpr int LabelTemperature = First + 7;
inline constexpr int GroupFamilies = First + 8;
inline constexpr int PassingOnly = First + 9;
inline constexpr int ButtonAdd = First + 10;
inline constexpr int ButtonAddHint = First + 11;
inline constexpr int ButtonCopy = First + 12;
inline constexpr int ButtonCopyHint = First + 13;
inline constexpr int TableHint = First + 14;
inline constexpr int Count = First + 15;
inline constexpr int NoLimitHint = First + 16;
// The table's titles in column order (sizing/sizingmodel.h): the mark, family, pipe, rating,
// bore, velocity, and gradient and head loss by each formula, their difference.
inline constexpr int ColumnMark = First + 17;
inline constexpr int PassMark = First + 28;
inline constexpr int AxisGradient = First + 29;
inline constexpr int SeriesHazenWilliams = First + 30;
inline constexpr int SeriesDarcyWeisbach = First + 31;
inline constexpr int DesignFlow = First + 32;
inline constexpr int VelocityPrefix = First + 33;
inline constexpr int VelocityUnit = First + 34;
inline constexpr int ChartEmpty = First + 35;
// The help page: its list item, header, and three sections each followed by its lines.
inline constexpr int HelpItem = First + 36;
inline constexpr int HelpHeader = First + 37;
inline constexpr int HelpHazenWilliams = First + 38; // then 6 lines
inline constexpr int HelpDarcyWeisbach = First + 45; // then 9 lines
inline constexpr int HelpWindow = First + 55;        // then 10 lines

inline constexpr int End = First + 66;

// Existing slots the window shows too: the tabs' captions (one per family, in family order),
// and the main window's flow and length captions.
inline constexpr int FamilyNames = 67;
inline constexpr int LabelFlow = 6;
inline constexpr int LabelLength = 7;

// The window's later texts: its title, the rating as a pressure class, one pipe per bore, why
// nothing passes, and the locale its pipe texts sort in.
inline constexpr int MoreFirst = 464; // after the language block
inline constexpr int Title = MoreFirst + 0;
inline constexpr int LabelMinPressureClass = MoreFirst + 1;
inline constexpr int ColumnPressureClass = MoreFirst + 2;
inline constexpr int PerBore = MoreFirst + 3;
inline constexpr int PerBoreHint = MoreFirst + 4;
inline constexpr int CliHelpPerBore = MoreFirst + 5;
inline constexpr int NoneNoFamily = MoreFirst + 6;
inline constexpr int NoneNoFlow = MoreFirst + 7;
inline constexpr int NoneUnusable = MoreFirst + 8;
inline constexpr int NoneBelowMinVelocity = MoreFirst + 9;
inline constexpr int NoneAboveMaxVelocity = MoreFirst + 10;
inline constexpr int NoneOutsideVelocities = MoreFirst + 11;
inline constexpr int NoneAboveMaxGradient = MoreFirst + 12;
inline constexpr int NoneBelowMinPressure = MoreFirst + 13;
inline constexpr int NoneUnrated = MoreFirst + 14;
inline constexpr int CollationLocale = MoreFirst + 15;
inline constexpr int MoreEnd = MoreFirst + 16;

} // namespace SizingText
