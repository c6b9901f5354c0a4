/*
 * Passes each event of a play to a script writer on one file; open() must have succeeded before
 * any event arrives, because the events use the writer unchecked.
 */
#include "hosts/desktop/play_recording.h"

namespace desktop {

bool PlayRecording::open(const std::string& file, stage::Size visible) {
    file_.open(file);
    if (!file_) return false;
    writer_.emplace(file_, visible);
    return true;
}

void PlayRecording::touched(long step, stage::TouchPhase phase, int id, stage::Vec2 location) {
    writer_->touch(step, phase, id, location);
}
void PlayRecording::wentAway(long step) {
    writer_->background(step);
}
void PlayRecording::cameBack(long step) {
    writer_->foreground(step);
}
void PlayRecording::stateSet(long step, const std::string& name, long value) {
    writer_->set(step, name, value);
}
void PlayRecording::screenOpened(long step, const std::string& screen) {
    writer_->open(step, screen);
}

void PlayRecording::closed(long step) {
    writer_->finish(step);
    file_.close();
    // Closing flushes what is still buffered, so a full disk may show only here.
    closedWhole_ = !file_.fail();
}

bool PlayRecording::kept() const {
    return writer_ && writer_->ok() && closedWhole_;
}

} // namespace desktop
