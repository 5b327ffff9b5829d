#pragma once
// SaveGameManager: keeps the player's progress in one file of the save folder. Every owner of
// saved data (ISaveData) registers under a key; Save gathers all records of a group into one
// LoadGameDictionary, writes it as compact JSON scrambled with the device id, and keeps the
// previous file as a backup; Load hands every owner its stored text ("" = defaults).
//
// File safety: a file is written to a temporary file in the save folder, flushed, and renamed
// over the main file (with a backup, the previous main file is first renamed to the backup), so
// a kill at any instant leaves a readable main file or backup. A main file that cannot be read
// never replaces a readable backup, and Load falls back to the backup when the main file cannot
// be decoded or parsed.
//
// Main thread only.
#include <optional>
#include <string>

#include "framework/Singleton.h"
#include "framework/save/ISaveData.h"
#include "framework/save/SaveGameDictionary.h"

namespace Corvid {

class SaveGameManager : public Singleton<SaveGameManager> {
    friend class Singleton<SaveGameManager>;

public:
    static constexpr const char* MANDATORY_SAVE_NAME = "mwovjtpamcjaytifnhyqlbprths";
    static constexpr const char* OPTIONAL_SAVE_NAME = "nalgowuthvnapqyewngoapwvz";
    /// Suffix of the temporary file a write goes through before it is renamed into place.
    static constexpr const char* TEMP_SUFFIX = ".tmp";

    /// Puts the owner into the main file's group under name, replacing an owner already
    /// registered there (the key keeps its first position). The owner must outlive the manager
    /// or be registered again before the next Save/Load.
    void RegisterMandatoryData(const std::string& name, ISaveData* data);
    /// The same for the second file's group.
    void RegisterOptionalData(const std::string& name, ISaveData* data);

    /// Writes each selected group (mandatory first) when any of its owners changed, or when its
    /// last write failed. Every record of the group is written and every owner's changed flag
    /// is cleared. Returns false when a selected group needed writing and could not be written
    /// (that group is then written again at the next Save).
    bool Save(bool mandatory, bool optional, bool hasBackup);
    /// Reads each selected group's file (the backup when the main file is missing or cannot be
    /// read) and gives every registered owner SetData with its stored text, or "" when there is
    /// none. An owner whose SetData fails is logged and restored from "" (defaults); the others
    /// still load.
    void Load(bool mandatory, bool optional);

    /// XORs byte i with key[i mod |key|]; applying it twice restores the bytes. Returns false
    /// (bytes unchanged) for an empty key.
    static bool Scramble(std::string& bytes, const std::string& key);
    /// Writes the scrambled plain bytes as folder + name through a temporary file. With
    /// hasBackup and rotateMain, an existing main file first becomes folder + "_" + name.
    /// flush: the temporary file and the folder are flushed to the disk. File errors (and an
    /// empty key) give an error line and false.
    static bool WriteSaveFile(const std::string& folder, const std::string& name, const std::string& plain,
                              bool hasBackup, bool rotateMain, const std::string& key, bool flush);
    /// The unscrambled bytes of folder + fileName; nothing (silently) when the file does not
    /// exist; nothing with an error line on a file error or an empty key.
    static std::optional<std::string> ReadSaveFile(const std::string& folder, const std::string& fileName,
                                                   const std::string& key);

    /// Whether writes wait for the disk (on by default; the benchmark turns it off).
    void SetFlushToDisk(bool flush) { mFlushToDisk = flush; }
    /// Forgets every registered owner and what is known of the files (tests and restarts).
    void Reset();

private:
    SaveGameManager() = default;

    enum class MainFileState { Unknown, Missing, Readable, Unreadable };
    struct Group {
        SaveGameDictionary owners;
        const char* fileName = "";
        bool retryPending = false;  // the last write failed: write again even without changes
        MainFileState mainState = MainFileState::Unknown;
    };

    bool SaveGroup(Group& group, bool hasBackup);
    void LoadGroup(Group& group);
    MainFileState ProbeMainFile(const Group& group) const;

    Group mMandatory{{}, MANDATORY_SAVE_NAME};
    Group mOptional{{}, OPTIONAL_SAVE_NAME};
    bool mFlushToDisk = true;
};

}  // namespace Corvid
