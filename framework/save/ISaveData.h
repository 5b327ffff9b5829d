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
    /// record is stored and the defaults apply. Called once per Load for every registered owner.
    virtual void SetData(const std::string& data) = 0;
    /// Registers the owner with SaveGameManager under its key.
    virtual void RegisterSaveData() = 0;
    /// The owner has changes not yet written.
    virtual bool GetDataChanged() const = 0;
    /// The manager clears the flag after taking the record.
    virtual void SetDataChanged(bool changed) = 0;
};

}  // namespace Corvid
