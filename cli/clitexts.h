// The command line's slots in the text table, in one place so they can be renumbered.
#pragma once

namespace CliText {

// The first slot of the command line's block; the others follow in this order.
inline constexpr int First = 237; // after texts/slotnames.h

inline constexpr int UnknownCommand = First + 0;
inline constexpr int UnknownOption = First + 1;
inline constexpr int ValueMissing = First + 2;
inline constexpr int TakesNoValue = First + 3;
inline constexpr int NotANumber = First + 4;
inline constexpr int NotPositive = First + 5;
inline constexpr int NotZeroOrMore = First + 6;
inline constexpr int UnknownPipe = First + 7;
inline constexpr int UnknownFamily = First + 8;
inline constexpr int OneFamilyOnly = First + 9;
inline constexpr int UnknownFormat = First + 10;
inline constexpr int UnknownFormula = First + 11;
inline constexpr int AcceptedRange = First + 12;
inline constexpr int BelowInnerDiameter = First + 13;
inline constexpr int Required = First + 14;
inline constexpr int RequiredWithoutFamily = First + 15;
inline constexpr int CannotCombine = First + 16;
inline constexpr int GivenTwice = First + 17;
inline constexpr int UnexpectedArgument = First + 18;
inline constexpr int CannotRead = First + 19;
inline constexpr int Line = First + 20;
inline constexpr int ColumnMissing = First + 21;
inline constexpr int NoFlows = First + 22;
inline constexpr int NoFiniteResult = First + 23;
inline constexpr int AboveUpperBound = First + 24;
inline constexpr int CommandMissing = First + 25;
inline constexpr int HeaderId = First + 26;
inline constexpr int HeaderPressure = First + 27;
inline constexpr int HeaderNominalDiameter = First + 28;
inline constexpr int HeaderOuterDiameter = First + 29;
inline constexpr int HeaderWallThickness = First + 30;
inline constexpr int HeaderInnerDiameter = First + 31;
inline constexpr int HeaderHwGradient = First + 32;
inline constexpr int HeaderHwHeadLoss = First + 33;
inline constexpr int HeaderDwGradient = First + 34;
inline constexpr int HeaderDwHeadLoss = First + 35;
inline constexpr int HeaderReynolds = First + 36;
inline constexpr int HeaderFrictionFactor = First + 37;
inline constexpr int HeaderSuitable = First + 38;
inline constexpr int Yes = First + 39;
inline constexpr int No = First + 40;
inline constexpr int LabelRoughness = First + 41;
inline constexpr int LabelTemperature = First + 42;
inline constexpr int LabelViscosity = First + 43;
inline constexpr int HelpUsage = First + 44;
inline constexpr int HelpCommands = First + 45;
inline constexpr int HelpOptions = First + 46;
inline constexpr int HelpCatalogue = First + 47;
inline constexpr int HelpCalc = First + 48;
inline constexpr int HelpSize = First + 49;
inline constexpr int HelpFamily = First + 50;
inline constexpr int HelpFormat = First + 51;
inline constexpr int HelpPipe = First + 52;
inline constexpr int HelpDiameter = First + 53;
inline constexpr int HelpFlow = First + 54;
inline constexpr int HelpFlows = First + 55;
inline constexpr int HelpLength = First + 56;
inline constexpr int HelpCoefficient = First + 57;
inline constexpr int HelpRoughness = First + 58;
inline constexpr int HelpTemperature = First + 59;
inline constexpr int HelpViscosity = First + 60;
inline constexpr int HelpMinVelocity = First + 61;
inline constexpr int HelpMaxVelocity = First + 62;
inline constexpr int HelpMaxGradient = First + 63;
inline constexpr int HelpMinPressure = First + 64;
inline constexpr int HelpFormula = First + 65;
inline constexpr int HelpAll = First + 66;
inline constexpr int HelpHelp = First + 67;
inline constexpr int HelpVersion = First + 68;
inline constexpr int HelpDefault = First + 69;
inline constexpr int HelpFamilyValue = First + 70;
inline constexpr int HelpPreferences = First + 71;
inline constexpr int HelpNoLimit = First + 72;
inline constexpr int HelpNumbers = First + 73;
inline constexpr int NotForCommand = First + 74;
inline constexpr int OneRequired = First + 75;
inline constexpr int UnitMillimetre = First + 76;
inline constexpr int UnitCelsius = First + 77;

inline constexpr int End = First + 78;

} // namespace CliText
