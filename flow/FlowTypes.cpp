/*
 * Ties type names to the component classes of flow/ by handing each pair to the one shared
 * TypeRegistry. The includes above the function supply the classes that the Register calls take as
 * template arguments.
 */
#include "flow/FlowTypes.h"
#include "flow/AutoType.h"
#include "flow/AutoType2.h"
#include "flow/DrivableControls.h"
#include "flow/FuelRange.h"
#include "flow/GameManager.h"
#include "flow/InstructionPanel.h"
#include "flow/KeepAcrossScenes.h"
#include "flow/KeyPressPaused.h"
#include "flow/LevelManager.h"
#include "flow/LevelSelection.h"
#include "flow/LoadingScene.h"
#include "flow/MainMenuUI.h"
#include "flow/MapOnOFF.h"
#include "flow/MissionUI.h"
#include "flow/MusicVolume.h"
#include "flow/ObjectiveLine.h"
#include "flow/Petrol.h"
#include "flow/SettingsPanel.h"
#include "flow/SkipButton.h"
#include "flow/Splash.h"
#include "flow/SplashScene.h"
#include "flow/UIAnimation.h"
#include "platform/core/TypeRegistry.h"

namespace ws {

// Nothing here finds classes by itself, so a new component type needs its include and a line of
// its own.
void RegisterFlowTypes() {
    auto& r = TypeRegistry::Instance();
    // The name is a separate literal from the class: renaming GameManager in C++ alone would leave
    // it registered under its old name. Each name and each class appears once in the list.
    r.Register<LevelManager>("LevelManager");
    r.Register<GameManager>("GameManager");
    r.Register<SkipButton>("SkipButton");
    r.Register<SplashScene>("SplashScene");
    r.Register<Splash>("Splash");
    r.Register<MainMenuUI>("MainMenuUI");
    r.Register<LevelSelection>("LevelSelection");
    r.Register<LoadingScene>("LoadingScene");
    r.Register<MissionUI>("MissionUI");
    r.Register<ObjectiveLine>("ObjectiveLine");
    r.Register<KeyPressPaused>("KeyPressPaused");
    r.Register<KeepAcrossScenes>("KeepAcrossScenes");
    r.Register<AutoType>("AutoType");
    r.Register<AutoType2>("AutoType2");
    r.Register<UIAnimation>("UIAnimation");
    r.Register<MapOnOFF>("MapOnOFF");
    r.Register<Petrol>("Petrol");
    r.Register<FuelRange>("FuelRange");
    r.Register<InstructionPanel>("InstructionPanel");
    r.Register<DrivableControls>("DrivableControls");
    r.Register<SettingsPanel>("SettingsPanel");
    r.Register<MusicVolume>("MusicVolume");
}

}  // namespace ws
