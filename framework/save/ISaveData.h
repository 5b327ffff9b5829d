#pragma once
// ISaveData: an owner of one record of the save file. The save manager knows nothing of the
// records it stores; each owner hands over its record as JSON (members in declaration order)
// and restores itself from the stored text.
#include <nlohmann/json.hpp>
#include <string>

namespace Corvid {

class ISaveData {
public:
    virtual ~ISaveData() = default;

    /// The record to store, as an ordered JSON object (members in the record's field order).
    /// Called only by SaveGameManager::Save.
    virtual nlohmann::ordered_json GetData() = 0;
    /// Restores the owner from the stored JSON text of its record. The empty text means that no
    /// record is stored and the defaults apply. Called once per Load for every registered owner,
    /// with the intact copy of the record when one exists, else with the damaged text (read as
    /// far as it goes; a bad value becomes its default) or "". Should not throw on any text (a
    /// throw is logged and the owner is given "" instead).
    virtual void SetData(const std::string& data) = 0;
    /// Whether a stored record, already parsed as a JSON object of bounded depth, is whole: it
    /// is the kind of record this owner writes (only its own members, the ones every version
    /// wrote present) and SetData can read it without giving up on it. Called by Load before
    /// SetData to choose between the main file's and the backup's copy; it must not change the
    /// owner or log. The default accepts any object that is not empty.
    virtual bool IsRecordIntact(const nlohmann::json& record) const { return !record.empty(); }
    /// Registers the owner with SaveGameManager under its key.
    virtual void RegisterSaveData() = 0;
    /// The owner has changes not yet written.
    virtual bool GetDataChanged() const = 0;
    /// The manager clears the flag after taking the record.
    virtual void SetDataChanged(bool changed) = 0;
};

}  // namespace Corvid
