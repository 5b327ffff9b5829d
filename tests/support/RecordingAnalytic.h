#pragma once
// An analytics back end that records every event it is given, for tests that check what the
// game reports.
#include <string>
#include <utility>
#include <vector>

#include "services/IAnalytic.h"

namespace testsupport {

class RecordingAnalytic : public obol::IAnalytic {
  public:
    explicit RecordingAnalytic(std::vector<std::pair<std::string, obol::EventParams>>* e) : events(e) {}
    bool InitSuccess() const override { return true; }
    void SetInitSuccess(bool) override {}
    void Init(const std::vector<std::string>&) override {}
    void TrackEvent(const std::string& name) override { events->push_back({name, {}}); }
    void TrackEvent(const std::string& name, const obol::EventParams& p) override {
        events->push_back({name, p});
    }
    void ApplicationOnPause(bool) override {}

  private:
    std::vector<std::pair<std::string, obol::EventParams>>* events;
};

}  // namespace testsupport
