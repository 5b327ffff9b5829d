#pragma once
// Scratch lists for walks that may start again from inside themselves (a hook that activates
// another object, a callback that kills tweens): each walk in progress borrows a list of its
// own, and a list given back keeps its capacity, so once the lists have grown a walk allocates
// nothing. One owner serves one thread.
#include <cstddef>
#include <deque>
#include <vector>

namespace engine {

template <typename T>
class ScratchLists {
  public:
    /// An empty list lent until the lease ends; it is emptied when given back.
    class Lease {
      public:
        explicit Lease(ScratchLists& owner) : mOwner(owner), mList(owner.Borrow()) {}
        ~Lease() {
            mList.clear();
            --mOwner.mDepth;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return mList; }
        std::vector<T>* operator->() const { return &mList; }

      private:
        ScratchLists& mOwner;
        std::vector<T>& mList;
    };

    Lease Take() { return Lease(*this); }

  private:
    std::vector<T>& Borrow() {
        if (mDepth == mLists.size()) mLists.emplace_back();
        return mLists[mDepth++];
    }
    std::deque<std::vector<T>> mLists;  // growing it moves no list that is lent out
    size_t mDepth = 0;
};

}  // namespace engine
