#pragma once
// SaveGameManager: keeps the player's progress in one file of the save folder. Every owner of
// saved data (ISaveData) registers under a key; Save gathers all records of a group into one
// LoadGameDictionary, writes it as compact JSON scrambled with the device id, and keeps the
// previous file as a backup; Load hands every owner its stored text ("" = defaults).
//
// What the file promises:
// - A crash or kill at any instant leaves a readable main file or backup: a file is written to
//   a temporary file in the save folder, flushed, and renamed over the main file (with a
//   backup, the previous main file is first renamed to the backup).
// - A file is readable only when every record it holds is intact. A damaged record is taken
//   from the backup's copy when that one is intact, and a main file that did not load cleanly
//   never replaces the backup.
// - Only regular files are opened; anything else where a save should be reads as unreadable.
// - A save file the game could not read (damaged, or scrambled with another device id) is
//   never destroyed: before the first write over it, it is kept aside once as
//   <file>.kept-<UTC time> next to it, and the log says so.
// - A problem with the backup never stops the main file from being written.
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
    /// A file kept aside is named <file> + KEPT_SUFFIX + "YYYYMMDD-HHMMSS" (UTC), with "-2",
    /// "-3", ... added when that name is taken.
    static constexpr const char* KEPT_SUFFIX = ".kept-";
    /// Larger files are not read: no save comes near it.
    static constexpr size_t MAX_FILE_BYTES = 16u << 20;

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
    /// Reads each selected group's file and gives every registered owner SetData with its
    /// record: the main file's copy when it is intact, else the backup's intact copy, else the
    /// damaged text (read as far as it goes), else "". The backup is read only when the main
    /// file is missing, unreadable, or holds a damaged record. An owner whose SetData fails is
    /// logged and restored from "" (defaults); the others still load.
    void Load(bool mandatory, bool optional);

    /// XORs byte i with key[i mod |key|]; applying it twice restores the bytes. Returns false
    /// (bytes unchanged) for an empty key.
    static bool Scramble(std::string& bytes, const std::string& key);
    /// Writes the scrambled plain bytes as folder + name through a temporary file. With
    /// hasBackup and rotateMain, an existing main file first becomes folder + "_" + name; when
    /// that cannot be done the main file is still written (error line). flush: the temporary
    /// file and the folder are flushed to the disk. File errors (and an empty key) give an
    /// error line and false.
    static bool WriteSaveFile(const std::string& folder, const std::string& name, const std::string& plain,
                              bool hasBackup, bool rotateMain, const std::string& key, bool flush);
    /// The unscrambled bytes of folder + fileName; nothing (silently) when nothing is there;
    /// nothing with an error line when it is not a regular file, on a file error, or with an
    /// empty key. Never blocks on what it finds (a FIFO is not opened).
    static std::optional<std::string> ReadSaveFile(const std::string& folder, const std::string& fileName,
                                                   const std::string& key);

    /// Whether writes wait for the disk (on by default; the benchmark turns it off).
    void SetFlushToDisk(bool flush) { mFlushToDisk = flush; }
    /// Forgets every registered owner and what is known of the files (tests and restarts).
    void Reset();

private:
    SaveGameManager() = default;

    /// What is known of a file of a group.
    enum class FileState {
        Unknown,     // not looked at (or a write failed part way)
        Missing,     // nothing there
        Clean,       // read, the container whole and every record it was asked for intact
        Damaged,     // read, but the container or a record in it is damaged
        Unreadable,  // something is there that is no readable save of this device
    };
    /// The main file and the backup of one group, as a write sees them.
    struct FilePair {
        FileState main = FileState::Unknown;
        FileState backup = FileState::Unknown;
        bool mainKeptAside = false;        // the damaged main file was copied aside already
        bool backupProblemLogged = false;  // a failed rotation is logged once per run
    };
    struct Group {
        SaveGameDictionary owners;
        const char* fileName = "";
        bool retryPending = false;  // the last write failed: write again even without changes
        FilePair files;
    };

    bool SaveGroup(Group& group, bool hasBackup);
    void LoadGroup(Group& group);
    /// Reads the main file to learn its state when no load has (only the records of
    /// registered owners are checked).
    FileState ProbeMainFile(const Group& group) const;
    static bool WriteFile(const std::string& folder, const std::string& name, const std::string& plain,
                          bool hasBackup, const std::string& key, bool flush, FilePair& files);

    Group mMandatory{{}, MANDATORY_SAVE_NAME, false, {}};
    Group mOptional{{}, OPTIONAL_SAVE_NAME, false, {}};
    bool mFlushToDisk = true;
};

}  // namespace Corvid
