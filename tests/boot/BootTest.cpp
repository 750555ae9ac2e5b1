// The boot scene in-process: the steps, the bar, the fades, the user data file and its failures.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "ads/AdManager.h"
#include "boot/AppManager.h"
#include "boot/DataManager.h"
#include "boot/UIBoot.h"
#include "boot/UserData.h"
#include "content/Content.h"
#include "core/Quote.h"
#include "core/Ui.h"
#include "core/UiImage.h"
#include "core/UiText.h"
#include "shell/GameControl.h"
#include "support/CaseName.h"
#include "support/GameFixture.h"

namespace sq {
namespace {

namespace fs = std::filesystem;

struct BootTest : GameFixture {
    std::string UserFile() const { return (dir / "user.dat").string(); }
    std::string Read(const std::string& path) const {
        std::ifstream in(path, std::ios::binary);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    void WriteUserFile(const std::string& bytes) const {
        std::ofstream(UserFile(), std::ios::binary) << bytes;
    }
    // Registers the content and builds the boot with the first frame.
    void Boot(bool debug = false) {
        RegisterContent(engine,
                        {.mainScene = "Main", .bootDebug = debug, .dataFolder = dir.string()});
        Frames(1);
        ASSERT_EQ(engine.sceneName(), "Boot");
    }
    UIBoot& Screen() const { return *UIBoot::instance; }
    float Fill() const { return Screen().bootProgressBar->fillAmount; }
    // Frames until the scene is `scene`, at most `seconds`; the fill seen on the way.
    std::vector<float> RunTo(const std::string& scene, float seconds, float dt = kDt) {
        std::vector<float> fills;
        for (float t = 0; t < seconds && engine.sceneName() != scene; t += dt) {
            engine.Frame(dt, false);
            if (UIBoot::instance) fills.push_back(Fill());
        }
        return fills;
    }
    void Tap(const std::string& element) {
        std::optional<Vec2> at = engine.ui().CenterOf(element);
        ASSERT_TRUE(at) << element << " is not shown";
        engine.input().FingerDown(0, *at);
        Frames(1);
        engine.input().FingerUp(0);
        Frames(1);
    }
    // Runs `work` while no file may grow past `bytes`: a write beyond fails, as on a full disk.
    template <class Work>
    static void WithFileSizeLimit(size_t bytes, Work work) {
        rlimit old{};
        getrlimit(RLIMIT_FSIZE, &old);
        rlimit small = old;
        small.rlim_cur = bytes;
        auto oldSignal = signal(SIGXFSZ, SIG_IGN);
        setrlimit(RLIMIT_FSIZE, &small);
        work();
        setrlimit(RLIMIT_FSIZE, &old);
        signal(SIGXFSZ, oldSignal);
    }
    std::vector<std::string> BootLines() const {
        std::vector<std::string> lines;
        for (const std::string& l : Log::Lines())
            if (l.rfind("boot: ", 0) == 0 || l.rfind("AppSceneManager: ", 0) == 0)
                lines.push_back(l);
        return lines;
    }
};

// The ads step starts the package and is not waited for; its answers come while the bar fills.
const std::vector<std::string> kCompleteBoot = {
    "boot: AppManager: DATA START",         "boot: DataManager: DATA START",
    "boot: DataManager: DATA COMPLETE",     "boot: AppManager: DATA BOOT COMPLETE",
    "boot: AppManager: ADS START",          "boot: AdManager: START",
    "boot: AdManager: INITIALIZING ADS",    "boot: AppManager: ADS LOADED",
    "boot: AppManager: BANNER AD LOADED",   "boot: AppManager: INTERSTITIAL AD LOADED",
    "boot: AppManager: REWARDED AD LOADED", "AppSceneManager: SCENE LOADED",
};

TEST_F(BootTest, AFirstRunCreatesTheFileAndBootsIntoTheMenu) {
    Boot();
    EXPECT_EQ(engine.targetFrameRate, 60);
    EXPECT_FALSE(engine.Find("btnBoot"));  // debug mode only
    EXPECT_EQ(Fill(), 0);
    // Nothing runs until the fade-in has ended.
    Frames(20);
    EXPECT_EQ(Screen().getBootStep(), 0);
    EXPECT_FALSE(fs::exists(UserFile()));
    Frames(15);
    EXPECT_EQ(Screen().getBootStep(), 3);
    std::vector<float> fills = RunTo("Main", 5);
    ASSERT_EQ(engine.sceneName(), "Main");
    EXPECT_EQ(BootLines(), kCompleteBoot);
    EXPECT_TRUE(std::is_sorted(fills.begin(), fills.end()));
    EXPECT_EQ(fills.back(), 1);
    EXPECT_FALSE(UIBoot::instance->object->activeSelf());  // hidden for good
    EXPECT_NE(GameControl::Instance, nullptr);
    EXPECT_NE(AppManager::instance, nullptr);  // the boot objects stay

    std::string why;
    std::optional<UserData> written = UserData::Decode(Read(UserFile()), why);
    ASSERT_TRUE(written) << why;
    const UserData initial;
    EXPECT_EQ(written->playAds, initial.playAds);
    EXPECT_EQ(written->currentLevel, initial.currentLevel);
    EXPECT_EQ(written->currentCharacter, initial.currentCharacter);
    EXPECT_TRUE(AdManager::instance->PlayAds());
}

// A level as the main scene opens through the menu, so the hub runs it; leaving it goes back to
// the menu as usual.
TEST_F(BootTest, ALevelAsTheMainSceneOpensThroughTheHubOnce) {
    RegisterContent(engine, {.mainScene = "Pop", .dataFolder = dir.string()});
    RunTo("Main", 5);
    ASSERT_EQ(engine.sceneName(), "Main");
    ASSERT_NE(GameControl::Instance, nullptr);
    Frames(2);
    EXPECT_EQ(engine.sceneName(), "Pop");
    EXPECT_EQ(GameControl::Instance->getCurrentScene(), 2);
    GameControl::Instance->SetCurrentScene(0);
    GameControl::Instance->LoadScene();
    Frames(120);
    EXPECT_EQ(engine.sceneName(), "Main");
}

TEST_F(BootTest, AFileWithAdsOffTurnsThemOffForTheRun) {
    WriteUserFile(UserData(false, 7, 9).Encode());
    Boot();
    RunTo("Main", 5);
    ASSERT_EQ(engine.sceneName(), "Main");
    // The ads step still counts and the boot completes; the package still starts for rewarded
    // ads, and only their unit loads.
    EXPECT_EQ(BootLines(), std::vector<std::string>({
                               "boot: AppManager: DATA START",
                               "boot: DataManager: DATA START",
                               "boot: DataManager: DATA COMPLETE",
                               "boot: AppManager: DATA BOOT COMPLETE",
                               "boot: AppManager: ADS START",
                               "boot: AdManager: START",
                               "boot: AdManager: INITIALIZING ADS",
                               "boot: AppManager: ADS LOADED",
                               "boot: AppManager: REWARDED AD LOADED",
                               "AppSceneManager: SCENE LOADED",
                           }));
    DataManager* data = AppManager::instance->sDataManager;
    EXPECT_FALSE(data->PlayAds());
    EXPECT_EQ(data->_userData.currentLevel, 7);
    EXPECT_EQ(data->_userData.currentCharacter, 9);
    EXPECT_FALSE(AdManager::instance->PlayAds());
    Frames(2);
    EXPECT_FALSE(GameControl::Instance->getAdsSetting());
}

// A file that cannot be read stops the boot on its screen, says why, and is left as it was.
struct UnreadableFile {
    const char* name;
    std::string bytes;
};
struct UnreadableFileTest : BootTest, ::testing::WithParamInterface<UnreadableFile> {};

TEST_P(UnreadableFileTest, StopsTheBoot) {
    const std::string& bytes = GetParam().bytes;
    WriteUserFile(bytes);
    Boot();
    RunTo("Main", 5);
    EXPECT_EQ(engine.sceneName(), "Boot");
    EXPECT_EQ(BootLines(), (std::vector<std::string>{
                               "boot: AppManager: DATA START",
                               "boot: DataManager: DATA START",
                               "boot: DataManager: DATA FAILED: Loading User Data",
                               "boot: DataManager: DATA FAILED: setup not complete",
                               "boot: AppManager: DATA BOOT FAILED, APP WILL NOT LOAD",
                           }));
    EXPECT_EQ(Screen().getBootStep(), 1);
    EXPECT_GT(Fill(), 0.3f);
    EXPECT_LT(Fill(), 0.35f);  // a third, give or take the frame that passed it
    EXPECT_EQ(Read(UserFile()), bytes);
    UiText* notice = Screen().txtDataFailed;
    ASSERT_TRUE(engine.ui().IsShown(*notice->object->GetComponent<UiElement>()));
    EXPECT_NE(notice->text.find(Quote(UserFile())), std::string::npos) << notice->text;
}

INSTANTIATE_TEST_SUITE_P(
    Files, UnreadableFileTest,
    ::testing::Values(UnreadableFile{"Truncated", UserData(false, 1, 2).Encode().substr(0, 60)},
                      UnreadableFile{"Foreign", "not a data file at all"},
                      UnreadableFile{"Empty", ""},
                      UnreadableFile{"TrailingBytes",
                                     UserData().Encode() + std::string(1 << 20, 'x')}),
    CaseName());

// The way out of an unreadable file: it is kept beside the new one, and the boot goes on.
TEST_F(BootTest, StartFreshKeepsTheOldFileAsideAndBoots) {
    WriteUserFile("old and broken");
    std::ofstream(UserFile() + ".corrupt") << "broken before";
    Boot();
    RunTo("Main", 3);
    ASSERT_EQ(engine.sceneName(), "Boot");
    Log::Clear();
    Tap("btnStartFresh");
    EXPECT_EQ(Read(UserFile() + ".corrupt"), "broken before");  // never replaced
    EXPECT_EQ(Read(UserFile() + ".corrupt.2"), "old and broken");
    std::string why;
    EXPECT_TRUE(UserData::Decode(Read(UserFile()), why)) << why;
    RunTo("Main", 5);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_TRUE(Log::Contains("boot: DataManager: DATA COMPLETE"));
    EXPECT_EQ(UIBoot::instance->getBootStep(), 3);
}

// A folder in the file's place is moved aside by Start fresh like a broken file. While it
// cannot be (every name for it taken), the notice and the log say why, and a later try works.
TEST_F(BootTest, AFolderInTheFilesPlaceIsMovedAsideOrTheLogSaysWhyNot) {
    fs::create_directories(UserFile() + "/inside");
    auto kept = [&](int n) {
        return UserFile() + ".corrupt" + (n > 1 ? "." + std::to_string(n) : "");
    };
    for (int n = 1; n <= 100; ++n) std::ofstream(kept(n)) << "kept";
    Boot();
    RunTo("Main", 3);
    ASSERT_EQ(engine.sceneName(), "Boot");
    Log::Clear();
    Tap("btnStartFresh");
    const std::string why = "cannot keep " + Quote(UserFile()) + " aside: 100 are kept";
    EXPECT_TRUE(Log::Contains("boot: DataManager: DATA NOT KEPT ASIDE: " + why));
    EXPECT_NE(Screen().txtDataFailed->text.find(why), std::string::npos)
        << Screen().txtDataFailed->text;
    EXPECT_TRUE(fs::is_directory(UserFile()));

    for (int n = 2; n <= 100; ++n) fs::remove(kept(n));
    Tap("btnStartFresh");
    EXPECT_TRUE(fs::is_directory(kept(2) + "/inside"));
    RunTo("Main", 5);
    EXPECT_EQ(engine.sceneName(), "Main");
    std::string unread;
    EXPECT_TRUE(UserData::Decode(Read(UserFile()), unread)) << unread;
}

// What a write cut off by a crash left beside the file goes at the next boot, which says so.
TEST_F(BootTest, TheBootRemovesWhatACutOffWriteLeft) {
    WriteUserFile(UserData().Encode());
    std::ofstream(UserFile() + ".tmp-Ab12Cd") << UserData().Encode().substr(0, 9);
    Boot();
    RunTo("Main", 5);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_FALSE(fs::exists(UserFile() + ".tmp-Ab12Cd"));
    EXPECT_TRUE(
        Log::Contains("boot: DataManager: LEFT TEMPORARY FILE REMOVED 'user.dat.tmp-Ab12Cd'"));
}

TEST_F(BootTest, WithNoDataFolderTheExistenceCheckFails) {
    RegisterContent(engine, GameSettings{});
    RunTo("Main", 3);
    EXPECT_EQ(engine.sceneName(), "Boot");
    EXPECT_TRUE(Log::Contains("boot: DataManager: DATA FAILED: Existing File Check"));
    EXPECT_TRUE(Log::Contains("boot: DataManager: DATA FAILED: setup not complete"));
}

// A bar that wants more steps than the boot has never fills, so the boot never ends.
TEST_F(BootTest, MoreStepsThanTheBootHasNeverEndIt) {
    Boot();
    Screen().totalBootSteps = 4;
    std::vector<float> fills = RunTo("Main", 10);
    EXPECT_EQ(engine.sceneName(), "Boot");
    EXPECT_NEAR(fills.back(), 0.75f, 0.02f);
    EXPECT_TRUE(Screen().object->activeSelf());
}

// Long frames carry the climb past the step count, never the bar past full.
TEST_F(BootTest, SlowFramesNeverOverfillTheBar) {
    Boot();
    std::vector<float> fills = RunTo("Main", 6, 0.45f);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_EQ(*std::max_element(fills.begin(), fills.end()), 1);
    EXPECT_GT(UIBoot::instance->getBootPercent(), 3);
}

TEST_F(BootTest, DebugModeWaitsForTheButtonAndShowsEveryMessage) {
    Boot(true);
    Frames(5 * 60);
    EXPECT_EQ(Screen().getBootStep(), 0);
    EXPECT_TRUE(BootLines().empty());
    Tap("btnBoot");
    EXPECT_FALSE(engine.Find("btnBoot"));
    RunTo("Main", 5);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_EQ(Screen().bootTxt->text,
              "boot: AppManager: DATA START\r\n"
              "boot: DataManager: DATA START\r\n"
              "boot: DataManager: DATA COMPLETE\r\n"
              "boot: AppManager: DATA BOOT COMPLETE\r\n"
              "boot: AppManager: ADS START\r\n"
              "boot: AppManager: ADS LOADED\r\n"
              "boot: AppManager: BANNER AD LOADED\r\n"
              "boot: AppManager: INTERSTITIAL AD LOADED\r\n"
              "boot: AppManager: REWARDED AD LOADED\r\n"
              "boot: AppManager: BOOT GAME\r\n"
              "AppSceneManager: SCENE LOADED\r\n");
}

// The file is written whole or not at all: a disk that fills up half-way leaves the old file
// (or none) and a failure, never a part that fails every later boot.
TEST_F(BootTest, AWriteThatFailsHalfWayLeavesTheOldFile) {
    Boot();
    RunTo("Main", 5);
    DataManager* data = AppManager::instance->sDataManager;
    const std::string before = Read(UserFile());
    ASSERT_GT(before.size(), 100u);
    data->_userData.currentLevel = 42;

    auto halfWay = [&](auto write) { WithFileSizeLimit(before.size() / 2, write); };
    Log::Clear();
    halfWay([&] { data->SaveUserData(); });
    EXPECT_TRUE(Log::Contains("boot: DataManager: DATA FAILED: Create User Data"));
    EXPECT_EQ(Read(UserFile()), before);

    fs::remove(UserFile());
    Log::Clear();
    halfWay([&] { data->InitializeDataManager(); });
    EXPECT_TRUE(Log::Contains("boot: DataManager: DATA FAILED: Create User Data"));
    EXPECT_FALSE(fs::exists(UserFile()));
    for (const auto& entry : fs::directory_iterator(dir))
        EXPECT_EQ(entry.path().filename().string().rfind("prefs.db", 0), 0u)
            << entry.path() << ": nothing but the preference store is left";

    data->InitializeDataManager();  // the next boot creates it
    std::string why;
    std::optional<UserData> now = UserData::Decode(Read(UserFile()), why);
    ASSERT_TRUE(now) << why;
    EXPECT_EQ(now->currentLevel, 42);
}

// A file that could not be made is tried again from the notice; there is nothing to keep aside.
TEST_F(BootTest, AFailedCreationCanBeTriedAgain) {
    Boot();
    WithFileSizeLimit(10, [&] { RunTo("Main", 3); });
    ASSERT_EQ(engine.sceneName(), "Boot");
    EXPECT_TRUE(Log::Contains("boot: DataManager: DATA FAILED: Create User Data"));
    EXPECT_NE(Screen().txtDataFailed->text.find("cannot write " + Quote(UserFile())),
              std::string::npos)
        << Screen().txtDataFailed->text;
    Tap("btnStartFresh");
    RunTo("Main", 5);
    EXPECT_EQ(engine.sceneName(), "Main");
    EXPECT_TRUE(fs::exists(UserFile()));
    EXPECT_FALSE(fs::exists(UserFile() + ".corrupt"));
}

}  // namespace
}  // namespace sq
