/*
 * Runs the whole data step in one call: temporary leftovers go first, then the user data file is
 * loaded if it exists or written from the current record if not. A problem on the way goes through
 * Failed, which drops validSetup and keeps the reason; InitializeDataManager reads that flag at
 * the end and reports once to AppManager. StartFresh only clears the way for another run, which
 * its caller has to begin.
 */
#include "boot/DataManager.h"

#include "boot/AppManager.h"
#include "boot/UIBoot.h"
#include "core/Files.h"
#include "core/Quote.h"

namespace sq {

namespace {
constexpr char kCorruptSuffix[] = ".corrupt";
// The record takes some 150 bytes; a file far beyond that is not one of ours.
constexpr size_t kMaxFileBytes = 64 * 1024;
}  // namespace

// Precondition: dataFileNames has at least one entry.
std::string DataManager::FilePath() const {
    return Files::Join(dataFolder, dataFileNames[0]);
}

void DataManager::InitializeDataManager() {
    BootLog("boot: DataManager: DATA START");
    // Both are reset for each run, since the step can be repeated after StartFresh and must not
    // inherit the earlier outcome.
    validSetup = true;
    failure.clear();
    if (!dataFolder.empty())
        for (const std::string& name : Files::RemoveLeftovers(FilePath()))
            BootLog("boot: DataManager: LEFT TEMPORARY FILE REMOVED " + Quote(name));
    ExistsResult file = dataFolder.empty() ? ExistsResult{} : Files::Exists(FilePath());
    if (!file.ok) {
        Failed("Existing File Check", dataFolder.empty()
                                          ? "there is no data folder to keep " + dataFileNames[0]
                                          : file.error);
    } else if (file.exists) {
        LoadUserData();
    } else {
        CreateUserData();
    }
    if (validSetup) {
        InitializationComplete();
    } else {
        // Only logs. `failure` still holds the detailed text from Failed, which BootDataEnd passes
        // to the player's notice.
        InitializationFailed("setup not complete");
        if (AppManager::instance) AppManager::instance->BootDataEnd(false);
    }
}

void DataManager::LoadUserData() {
    // The file can vanish after the caller's check; a check that fails and a file that is gone
    // give different reasons.
    ExistsResult file = Files::Exists(FilePath());
    if (!file.ok || !file.exists) {
        Failed("Loading User Data", file.ok ? Quote(FilePath()) + " has gone" : file.error);
        return;
    }
    ReadResult read = Files::ReadAll(FilePath(), kMaxFileBytes);
    if (!read.ok) {
        Failed("Loading User Data", read.error);
        return;
    }
    std::string why;
    if (std::optional<UserData> record = UserData::Decode(read.bytes, why)) {
        // Assigned only after a complete decode, so a failed load leaves the record untouched and
        // a later CreateUserData writes those values.
        _userData = *record;
    } else {
        Failed("Loading User Data", Quote(FilePath()) + " cannot be read: " + why);
    }
}

void DataManager::CreateUserData() {
    FileResult written = Files::WriteAtomic(FilePath(), _userData.Encode());
    if (!written.ok) Failed("Create User Data", written.error);
}

void DataManager::SaveUserData() {
    // A failed save therefore appears in the log as "Create User Data" and leaves its reason in
    // `failure`.
    CreateUserData();
}

void DataManager::InitializationFailed(const std::string& reason) {
    BootLog("boot: DataManager: DATA FAILED: " + reason);
}

void DataManager::InitializationComplete() {
    BootLog("boot: DataManager: DATA COMPLETE");
    if (AppManager::instance) AppManager::instance->BootDataEnd(true);
}

bool DataManager::StartFresh() {
    // After a failed creation there is nothing to keep: the next data step simply tries again.
    ExistsResult file = Files::Exists(FilePath());
    // file.ok matters here: a failed check does not prove the file absent, so that case goes on to
    // the move, whose error can be shown.
    if (dataFolder.empty() || (file.ok && !file.exists)) return true;
    MoveResult moved = Files::MoveAside(FilePath(), kCorruptSuffix);
    if (!moved.ok) {
        failure = moved.error;
        BootLog("boot: DataManager: DATA NOT KEPT ASIDE: " + failure);
        return false;
    }
    BootLog("boot: DataManager: DATA KEPT AS " + Quote(moved.path));
    return true;
}

void DataManager::Failed(const std::string& reason, const std::string& what) {
    validSetup = false;
    InitializationFailed(reason);
    failure = what;
}

}  // namespace sq
