// Checks a script's `expect` lines against the running game.
#pragma once

#include "hosts/headless/headless_game.h"
#include "hosts/headless/script_reader.h"

#include <map>
#include <optional>
#include <string>
#include <tuple>

namespace headless {

// The sounds played, debug log lines written and ads asked for, each by what an expect
// line looks for, with the first record of each: all the checks need, and no more the
// longer a run goes.
class RecordIndex {
public:
    void add(const Record& r);
    void clear() { first_.clear(); }
    // The first sound played (of FILE, or any when `text` is empty), debug line TEXT or ad
    // of KIND (`op`); null when there was none.
    const Record* first(Record::Kind kind, const std::string& op, const std::string& text) const;

private:
    std::map<std::tuple<Record::Kind, std::string, std::string>, Record> first_;
};

// Why `e` is not met, or nothing when it is. Sounds, logs and ads are looked for in
// `records`: those since the previous run of expect lines, or since launch for "never".
std::optional<std::string> unmet(const Expectation& e, const HeadlessGame& game,
                                 const RecordIndex& records);
// The expectation as a script would write it.
std::string describe(const Expectation& e);

} // namespace headless
