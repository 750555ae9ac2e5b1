#pragma once
// The user data store: during the boot's data step it loads the user data file, or creates it
// from the record's initial values, and reports the outcome to the boot manager. Afterwards the
// record only answers whether ads are to be shown.
#include <string>
#include <vector>

#include "boot/UserData.h"
#include "core/Component.h"

namespace sq {

class DataManager : public Component {
public:
    // Element 0 is the name of the user data file.
    std::vector<std::string> dataFileNames{"user.dat"};
    UserData _userData;
    // The app's persistent data folder; empty when the platform gave none.
    std::string dataFolder;
    // What went wrong in the last failed data step, for the player: the file and the reason.
    std::string failure;

    void InitializeDataManager();
    bool PlayAds() const { return _userData.playAds; }
    void LoadUserData();
    void CreateUserData();
    void SaveUserData();
    void InitializationFailed(const std::string& reason);
    void InitializationComplete();
    // Keeps the unreadable file, if there is one, beside the new one as "<name>.corrupt" so the
    // next data step starts from the initial values; nothing is deleted. False, with `failure`
    // set, when the file cannot be moved.
    bool StartFresh();

    std::string FilePath() const;

private:
    // `what` names the file and what happened to it.
    void Failed(const std::string& reason, const std::string& what);
    bool validSetup = false;
};

}  // namespace sq
