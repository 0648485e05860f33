# Every source file is listed here by hand, one subsystem per block.

set(ZARTUGA_PLATFORM_SOURCES
  src/platform/Animation.cpp
  src/platform/AudioSource.cpp
  src/platform/Button.cpp
  src/platform/Component.cpp
  src/platform/DataFolder.cpp
  src/platform/EventSystem.cpp
  src/platform/GameObject.cpp
  src/platform/Image.cpp
  src/platform/ImageInfo.cpp
  src/platform/LayoutGroup.cpp
  src/platform/Layout.cpp
  src/platform/Log.cpp
  src/platform/Random.cpp
  src/platform/RectTransform.cpp
  src/platform/Resources.cpp
  src/platform/Routine.cpp
  src/platform/SaveStore.cpp
  src/platform/SceneRegistry.cpp
  src/platform/Scheduler.cpp
  src/platform/ScrollRect.cpp
  src/platform/Slider.cpp
  src/platform/Text.cpp
  src/platform/TextLayout.cpp
  src/platform/TreeRenderer.cpp
  src/platform/World.cpp
  src/platform/headless/SimulatedClock.cpp
  src/platform/headless/UiDriver.cpp
)

set(ZARTUGA_DATA_SOURCES
  src/data/CardDatabase.cpp
  src/data/CsvReader.cpp
  src/data/CsvText.cpp
  src/data/GameData.cpp
  src/data/InitialProfile.cpp
  src/data/MonsterDatabase.cpp
  src/data/SkillDatabase.cpp
  src/data/TableErrorScreen.cpp
)

set(ZARTUGA_COLLECTION_SOURCES
  src/collection/CreditPanel.cpp
  src/collection/HeaderManager.cpp
  src/collection/HeaderView.cpp
  src/collection/MusicManager.cpp
  src/collection/SoundManager.cpp
)

set(ZARTUGA_SHELL_SOURCES
  src/shell/ProcessServices.cpp
)

set(ZARTUGA_APP_CORE_SOURCES
  src/app/CommandLine.cpp
  src/app/DemoScene.cpp
  src/app/GameHost.cpp
  src/app/GameScenes.cpp
  src/app/ScriptRunner.cpp
  src/app/Settings.cpp
)

set(ZARTUGA_CORE_SOURCES
  ${ZARTUGA_PLATFORM_SOURCES}
  ${ZARTUGA_DATA_SOURCES}
  ${ZARTUGA_COLLECTION_SOURCES}
  ${ZARTUGA_SHELL_SOURCES}
  ${ZARTUGA_APP_CORE_SOURCES}
)

set(ZARTUGA_SDL_SOURCES
  src/platform/sdl/SdlPlatform.cpp
)

set(ZARTUGA_APP_SOURCES
  src/app/main.cpp
)
