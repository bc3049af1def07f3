// The window's state that the handlers share, each with the code that writes it.
#include "main/mainunit.h"
#include "main/selectedpipe.h"
#include "settings/settingsunit.h"

// Written by FormCreate and PControlPipesChange (main/mainform.cpp).
int PipeFamily = FamilyNone;

// Written by EditFlowChange and EditLengthChange (main/inputfields.cpp).
double Flow = 0;
double PipeLength = 0;
bool FlowInvalid = true;
bool LengthInvalid = true;

// Written by getPropertiesXx (main/properties.cpp); LiningThickness also by
// EditCoatingThicknessStChange (main/inputfields.cpp) and the coating rule.
double OuterDiameter = 0;
double InnerDiameter = 0;
double WallThickness = 0;
double LiningThickness = 0;
double OperatingPressure = 0;
// Written by the coating rule (main/properties.cpp) and the lining field's handler.
bool CoatingThicknessInvalid = true;

// Written by the Po list handlers and initPipeData (main/selectionlists.cpp).
TMaterialColumns MaterialColumnsPo{-1, -1, -1, -1, -1};

// Written by ButtonAddClick and ButtonRemoveClick (main/pipegrid.cpp), from TMainForm::Pipes.
double TotalHeadLossSum = 0;

// Written by the settings dialog's buttons (settings/settingsunit.cpp).
bool SettingsModified = false;
bool SettingsAtDefaults = true;
