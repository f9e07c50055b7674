#pragma once
// Saves, loads and clears a game's progress record in the game's own local store: the store
// is named after the game (at the game's store path, if any), the record lies under "saveData" with
// the class alias "GameInfo".
#include <memory>
#include <string>

#include "engine/save/GameInfo.h"

namespace engine {

class SaveData {
  public:
    SaveData() = delete;

    static constexpr const char* kKey = "saveData";

    static std::string gameName;  // set by the game's Main before the controller exists

    // Puts the record under the key and writes the store. A failed write is logged and
    // otherwise ignored: the stored file keeps what it held. Returns whether it was written.
    static bool saveData(const GameInfo& gameInfo);
    // The stored record, or null when there is none, when the store cannot be read, or when
    // the stored value is not a whole record of this game (logged; the file is kept aside).
    static std::shared_ptr<GameInfo> loadData();
    // Clears the store. The file on the device is replaced only by the next saveData, so a
    // new run whose first save fails still finds the old progress on the device.
    static bool destroySO();

    // Registers the record's class alias (done again before every save and load).
    static void registerAlias();
};

}  // namespace engine
