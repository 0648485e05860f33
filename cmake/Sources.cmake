# Every source file is listed here by hand, one subsystem per block.

# The engine: objects, layout, text, saves and files, knowing nothing of the game or of any backend.
set(ZARTUGA_ENGINE_SOURCES
  src/platform/Animation.cpp
  src/platform/AppendFile.cpp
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
  src/platform/LocalTime.cpp
  src/platform/Log.cpp
  src/platform/MersenneTwister64.cpp
  src/platform/ObjectStore.cpp
  src/platform/Random.cpp
  src/platform/RectTransform.cpp
  src/platform/Ref.cpp
  src/platform/Resources.cpp
  src/platform/Routine.cpp
  src/platform/SafeAreaAnchor.cpp
  src/platform/SaveFileEncoder.cpp
  src/platform/SaveFileReader.cpp
  src/platform/SaveStore.cpp
  src/platform/SaveValueText.cpp
  src/platform/SaveWriteQueue.cpp
  src/platform/ScreenShape.cpp
  src/platform/SceneRegistry.cpp
  src/platform/Scheduler.cpp
  src/platform/ScrollRect.cpp
  src/platform/Slider.cpp
  src/platform/Text.cpp
  src/platform/TextLayout.cpp
  src/platform/TextShapes.cpp
  src/platform/DeadlineTarget.cpp
  src/platform/TextTrim.cpp
  src/platform/TreeRenderer.cpp
  src/platform/World.cpp
)

# The POSIX backend: the data folder's file operations and the folder's lock (declared in
# platform/DataFolder.h), and the writer thread (platform/FileWriter.h).
set(ZARTUGA_POSIX_SOURCES
  src/platform/posix/FileWriter.cpp
  src/platform/posix/FolderLock.cpp
  src/platform/posix/PosixFiles.cpp
)

# The headless backend: the simulated clock and the driver that taps through screens by their texts.
set(ZARTUGA_HEADLESS_SOURCES
  src/platform/headless/LayoutAudit.cpp
  src/platform/headless/SimulatedClock.cpp
  src/platform/headless/UiDriver.cpp
)

set(ZARTUGA_DATA_SOURCES
  src/data/CardDatabase.cpp
  src/data/ContentRules.cpp
  src/data/CsvReader.cpp
  src/data/CsvText.cpp
  src/data/GameData.cpp
  src/data/InitialProfile.cpp
  src/data/MonsterDatabase.cpp
  src/data/SkillDatabase.cpp
  src/data/TableErrorScreen.cpp
)

set(ZARTUGA_BATTLE_SOURCES
  src/battle/AttackEffectScript.cpp
  src/battle/BattleAttack.cpp
  src/battle/BattleCardObj.cpp
  src/battle/BattleDetail.cpp
  src/battle/BattleChoices.cpp
  src/battle/BattleDraw.cpp
  src/battle/BattleHand.cpp
  src/battle/BattleKeys.cpp
  src/battle/BattleManager.cpp
  src/battle/BattleMonster.cpp
  src/battle/BattleResult.cpp
  src/battle/BattleScreen.cpp
  src/battle/BattleSuspend.cpp
  src/battle/BattleTemplates.cpp
  src/battle/CardAreaSpaceAdjustment.cpp
  src/battle/CardDrag.cpp
  src/battle/DamageTextScript.cpp
  src/battle/DragZone.cpp
  src/battle/HealEffectScript.cpp
  src/battle/HolderZone.cpp
  src/battle/OneShotEffect.cpp
  src/battle/PlayerTurnText.cpp
  src/battle/ResultText.cpp
  src/battle/RunEnd.cpp
  src/battle/RunJournal.cpp
  src/battle/RunReplay.cpp
  src/battle/SuspendedRun.cpp
  src/battle/TimerScript.cpp
  src/battle/TutorialHints.cpp
  src/battle/WaveText.cpp
)

set(ZARTUGA_DUNGEON_SOURCES
  src/dungeon/ClearPanel.cpp
  src/dungeon/DailyAttempt.cpp
  src/dungeon/DailyChallenge.cpp
  src/dungeon/DailyScreen.cpp
  src/dungeon/DungeonManager.cpp
  src/dungeon/DungeonScreen.cpp
  src/dungeon/IssuedSeed.cpp
  src/dungeon/MissionManager.cpp
  src/dungeon/MissionScreen.cpp
  src/dungeon/Missions.cpp
  src/dungeon/MissonObj.cpp
  src/dungeon/RatingLabels.cpp
  src/dungeon/ResumeOffer.cpp
  src/dungeon/RetirePanel.cpp
  src/dungeon/RewardCardObj.cpp
  src/dungeon/ScorePanel.cpp
  src/dungeon/ScoreRating.cpp
  src/dungeon/TmpRewardPanel.cpp
)

set(ZARTUGA_RECORD_SOURCES
  src/record/HistoryCodec.cpp
  src/record/RecordCharts.cpp
  src/record/RecordManager.cpp
  src/record/RecordScreen.cpp
  src/record/RunHistory.cpp
  src/record/RunLog.cpp
  src/record/RunRecord.cpp
)

set(ZARTUGA_UI_SOURCES
  src/ui/SkillCardFace.cpp
  src/ui/Widgets.cpp
)

set(ZARTUGA_COLLECTION_SOURCES
  src/collection/CardChangePanel.cpp
  src/collection/CardDetailPanel.cpp
  src/collection/CreditPanel.cpp
  src/collection/DeckCardFace.cpp
  src/collection/DeckManager.cpp
  src/collection/DeckOtherObj.cpp
  src/collection/DeckScreen.cpp
  src/collection/HeaderManager.cpp
  src/collection/HeaderView.cpp
  src/collection/MusicManager.cpp
  src/collection/NamePanel.cpp
  src/collection/ShopCardObj.cpp
  src/collection/ShopDetailPanel.cpp
  src/collection/ShopManager.cpp
  src/collection/ShopScreen.cpp
  src/collection/SettingsPanel.cpp
  src/collection/SoundManager.cpp
  src/collection/StackGauge.cpp
)

set(ZARTUGA_SHELL_SOURCES
  src/shell/AdmobScript.cpp
  src/shell/GoogleServiceManager.cpp
  src/shell/GuidePageScript.cpp
  src/shell/MenuBar.cpp
  src/shell/MenuManager.cpp
  src/shell/OverlayLayer.cpp
  src/shell/PolicyLink.cpp
  src/shell/ProcessServices.cpp
  src/shell/SaveNotice.cpp
  src/shell/SelfScript.cpp
  src/shell/ServiceButtons.cpp
  src/shell/ShareController.cpp
  src/shell/ShellWidgets.cpp
  src/shell/TopManager.cpp
  src/shell/TopPages.cpp
  src/shell/TopScreen.cpp
  src/shell/VideoNotice.cpp
)

# The outside services: the leaderboard's client, and the desktop's and headless stand-ins for what a phone's
# SDKs would provide.
set(ZARTUGA_SERVICES_SOURCES
  src/services/AdCreatives.cpp
  src/services/AdPanel.cpp
  src/services/AdScreens.cpp
  src/services/BoardListing.cpp
  src/services/DesktopAdService.cpp
  src/services/DesktopBanner.cpp
  src/services/DesktopInterstitial.cpp
  src/services/DesktopLauncher.cpp
  src/services/DesktopRewardedVideo.cpp
  src/services/DesktopServices.cpp
  src/services/DesktopShareSheet.cpp
  src/services/HeadlessScreenCapture.cpp
  src/services/LeaderboardPanel.cpp
  src/services/LeaderboardScreen.cpp
  src/services/LeaderboardStore.cpp
  src/services/IssuedRuns.cpp
  src/services/LocalGameServices.cpp
  src/services/OnlineBoardPanel.cpp
  src/services/OnlineBoardScreen.cpp
  src/services/OnlineGameServices.cpp
  src/services/PendingReports.cpp
  src/services/PlaceholderPng.cpp
  src/services/PlayerAccount.cpp
  src/services/SharePanel.cpp
  src/services/ShareScreen.cpp
  src/services/WholeFileWrites.cpp
)

# How the leaderboard service's client reaches the network: libcurl on the desktop, the page's Fetch API in
# the browser (with the web backend, below).
if(EMSCRIPTEN)
  set(ZARTUGA_HTTP_SOURCES)
else()
  set(ZARTUGA_HTTP_SOURCES src/services/CurlTransport.cpp)
endif()

# The bots that play the game through its screens (autoplay, the shots' battles, the tests).
set(ZARTUGA_BOTS_SOURCES
  tools/autoplay/BattleBot.cpp
  tools/autoplay/BattleInvariants.cpp
  tools/autoplay/CareerBot.cpp
  tools/autoplay/LeaveBattle.cpp
  tools/autoplay/SaveReadBack.cpp
  tools/autoplay/SkillSense.cpp
  tools/autoplay/WatchedObject.cpp
)

# The app without its window: the headless commands and the host that builds the world.
set(ZARTUGA_APP_CORE_SOURCES
  src/app/Autoplay.cpp
  src/app/CheckContent.cpp
  src/app/CheckLayout.cpp
  src/app/CommandLine.cpp
  src/app/DemoScene.cpp
  src/app/GameFiles.cpp
  src/app/GameHost.cpp
  src/app/HostPreferences.cpp
  src/app/Replay.cpp
  src/app/GameScenes.cpp
  src/app/RefusedTables.cpp
  src/app/ScriptRunner.cpp
  src/app/ShotPlans.cpp
  src/app/Settings.cpp
  src/app/WindowOptions.cpp
)

set(ZARTUGA_SKILLS_SOURCES
  src/skills/AttackSkills.cpp
  src/skills/ElementSkills.cpp
  src/skills/PlayerSkills.cpp
  src/skills/SkillDescription.cpp
  src/skills/SkillEffect.cpp
  src/skills/SkillRegistry.cpp
  src/skills/StateSkills.cpp
)

# The game: every subsystem folder, on the engine alone.
set(ZARTUGA_GAME_SOURCES
  ${ZARTUGA_DATA_SOURCES}
  ${ZARTUGA_COLLECTION_SOURCES}
  ${ZARTUGA_BATTLE_SOURCES}
  ${ZARTUGA_SKILLS_SOURCES}
  ${ZARTUGA_DUNGEON_SOURCES}
  ${ZARTUGA_RECORD_SOURCES}
  ${ZARTUGA_UI_SOURCES}
  ${ZARTUGA_SHELL_SOURCES}
  ${ZARTUGA_SERVICES_SOURCES}
  ${ZARTUGA_HTTP_SOURCES}
)

set(ZARTUGA_SDL_SOURCES
  src/platform/sdl/FontFinder.cpp
  src/platform/sdl/SdlAudio.cpp
  src/platform/sdl/SdlCapture.cpp
  src/platform/sdl/SdlFiles.cpp
  src/platform/sdl/SdlFonts.cpp
  src/platform/sdl/SdlGame.cpp
  src/platform/sdl/SdlInput.cpp
  src/platform/sdl/SdlRenderer.cpp
  src/platform/sdl/SdlRetainedRenderer.cpp
  src/platform/sdl/SdlSession.cpp
  src/platform/sdl/SdlTextCache.cpp
  src/platform/sdl/SdlTextures.cpp
)

# How the desktop opens the SDL platform; the browser build opens it through its page instead.
set(ZARTUGA_SDL_DESKTOP_SOURCES
  src/platform/sdl/SdlPlatform.cpp
)

set(ZARTUGA_WEB_SOURCES
  src/platform/web/FetchTransport.cpp
  src/platform/web/WebAudio.cpp
  src/platform/web/WebGame.cpp
  src/platform/web/WebPage.cpp
  src/platform/web/compat/NoProcesses.c
)

set(ZARTUGA_APP_SOURCES
  src/app/PlayWindow.cpp
  src/app/Shots.cpp
  src/app/main.cpp
)

# The browser page only plays: its own entry, without the headless commands.
set(ZARTUGA_PAGE_SOURCES
  src/app/PageMain.cpp
  src/app/PlayWindow.cpp
  src/platform/web/WebPlatform.cpp
)
# The same page with the browser test's hook, which the page players get never carries.
set(ZARTUGA_TEST_PAGE_SOURCES
  src/app/PageMain.cpp
  src/app/PlayWindow.cpp
  src/platform/web/WebTestHook.cpp
  src/platform/web/WebTestPlatform.cpp
)
