#pragma once
// SaveGameDictionary: the registered owners of one save group, in registration order. A key
// registered again keeps its first position and gets the new owner.
#include <string>
#include <utility>
#include <vector>

#include "framework/save/ISaveData.h"

namespace Corvid {

class SaveGameDictionary {
public:
    void Set(const std::string& key, ISaveData* owner) {
        for (auto& p : mOwners)
            if (p.first == key) {
                p.second = owner;
                return;
            }
        mOwners.emplace_back(key, owner);
    }
    ISaveData* Find(const std::string& key) const {
        for (auto& p : mOwners)
            if (p.first == key) return p.second;
        return nullptr;
    }
    bool Empty() const { return mOwners.empty(); }
    size_t Size() const { return mOwners.size(); }
    void Clear() { mOwners.clear(); }
    auto begin() const { return mOwners.begin(); }
    auto end() const { return mOwners.end(); }

private:
    std::vector<std::pair<std::string, ISaveData*>> mOwners;
};

}  // namespace Corvid
