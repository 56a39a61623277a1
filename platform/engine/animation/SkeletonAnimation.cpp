/*
 * Plays named animations of a shared skeleton on numbered tracks, keeping time and calling
 * listeners. Each track slot holds one current entry, and queued entries hang off it as a linked
 * list through _next. setAnimation replaces the current entry and drops its queue, while
 * addAnimation appends to the end of the list. On update, advance moves an entry's time, fires its
 * events and completions, then hands the track to the next entry or empties it. Listeners may
 * change tracks or remove the node during a call, so objects are retained around calls and advance
 * rechecks that its entry is still current.
 */
#include "platform/engine/animation/SkeletonAnimation.h"

#include "platform/engine/base/Log.h"
#include "platform/engine/base/TextUtils.h"

#include <cmath>
#include <cstdio>

namespace engine {
namespace skeleton {
namespace {

// A queued entry may itself be reached in the same update; this bounds the chain.
constexpr int kMaxChain = 64;

} // namespace

TrackEntry::~TrackEntry() {
    safeRelease(_next);
}

float TrackEntry::getAnimationTime() const {
    // A zero-length animation, or none, stays at 0, which also keeps fmod from dividing by zero.
    // With a track time of 5 and a duration of 2, a looping entry gives 1 and a single play stays
    // at 2.
    float d = _animation ? _animation->duration : 0;
    if (d <= 0) return 0;
    return _loop ? std::fmod(_trackTime, d) : std::min(_trackTime, d);
}

// --- Creation ---------------------------------------------------------------------------------

SkeletonAnimation* SkeletonAnimation::createWithData(SkeletonData* data, bool) {
    return initOrNull(new SkeletonAnimation(), [&](SkeletonAnimation* s) { return s->initWithData(data); });
}

SkeletonAnimation* SkeletonAnimation::createWithJsonFile(const std::string& skeletonJsonFile,
                                                         const std::string& atlasFile, float scale) {
    Atlas* atlas = Atlas::createFromFile(atlasFile);
    if (!atlas) return nullptr;
    SkeletonData* data = SkeletonJson::readSkeletonDataFile(skeletonJsonFile, atlas, scale);
    if (!data) return nullptr;
    return createWithData(data);
}

bool SkeletonAnimation::initWithData(SkeletonData* data) {
    if (!data) return false;
    setRetained(_data, data);
    setContentSize(Size(data->width, data->height));
    if (!data->skins.empty()) _skin = data->skins.front().name;
    scheduleUpdate();
    return true;
}

SkeletonAnimation::~SkeletonAnimation() {
    // Entries go first because they point into the data's animations; destroying the node sends no
    // end events.
    for (TrackEntry*& e : _tracks) safeRelease(e);
    safeRelease(_data);
}

const Animation* SkeletonAnimation::findAnimation(const std::string& name) const {
    return _data ? _data->findAnimation(name) : nullptr;
}

bool SkeletonAnimation::setSkin(const std::string& skinName) {
    if (!_data || !_data->findSkin(skinName)) return false;
    _skin = skinName;
    return true;
}

// --- Tracks ---------------------------------------------------------------------------------------

TrackEntry* SkeletonAnimation::newEntry(int trackIndex, const Animation* animation, bool loop) {
    auto* e = created(new TrackEntry(), true);
    e->_trackIndex = trackIndex;
    e->_animation = animation;
    e->_loop = loop;
    return e;
}

TrackEntry* SkeletonAnimation::getCurrent(int trackIndex) const {
    if (trackIndex < 0 || static_cast<size_t>(trackIndex) >= _tracks.size()) return nullptr;
    return _tracks[trackIndex];
}

TrackEntry* SkeletonAnimation::lastOf(int trackIndex) const {
    TrackEntry* e = getCurrent(trackIndex);
    while (e && e->_next) e = e->_next;
    return e;
}

void SkeletonAnimation::disposeQueue(TrackEntry* entry) {
    // Queued entries never started: they go without any event.
    safeRelease(entry->_next);
}

void SkeletonAnimation::endEntry(TrackEntry* entry) {
    // The _ended flag limits an entry to one end event, and an entry that never started gets none.
    if (!entry || entry->_ended || !entry->_started) return;
    entry->_ended = true;
    entry->retain();
    if (entry->_end) {
        // A copy is called because the listener may install another one on the entry, which would
        // destroy the function while it runs.
        EndListener l = entry->_end;
        l(entry);
    }
    if (_end) {
        EndListener l = _end;
        l(entry);
    }
    entry->release();
}

// Makes `entry` the current one of its track; the entry before it ends first.
void SkeletonAnimation::setCurrent(int trackIndex, TrackEntry* entry) {
    if (static_cast<size_t>(trackIndex) >= _tracks.size()) _tracks.resize(trackIndex + 1, nullptr);
    TrackEntry* old = _tracks[trackIndex];
    entry->retain();
    // The slot is switched before the listeners run, so an end listener already sees the new entry
    // as current.
    _tracks[trackIndex] = entry;
    if (old) {
        if (old->_animation && entry->_animation)
            entry->_mixDuration = getMix(old->_animation->name, entry->_animation->name);
        if (old->_next == entry) {
            old->_next = nullptr; // handed over, not disposed
            // The queue link held its own reference beside the one just taken for the track slot;
            // without this release a queued entry would leak.
            entry->release();
        } else {
            disposeQueue(old);
        }
        endEntry(old);
        old->release();
    }
    notifyStart(entry);
}

TrackEntry* SkeletonAnimation::setAnimation(int trackIndex, const std::string& name, bool loop) {
    const Animation* animation = findAnimation(name);
    if (!animation || trackIndex < 0) {
        log("SkeletonAnimation: no animation \"%s\"", name.c_str());
        return nullptr;
    }
    TrackEntry* entry = newEntry(trackIndex, animation, loop);
    // Start and end listeners run inside setCurrent and may remove this node, so it holds itself
    // until that call returns.
    retain();
    setCurrent(trackIndex, entry);
    release();
    return entry;
}

TrackEntry* SkeletonAnimation::addAnimation(int trackIndex, const std::string& name, bool loop, float delay) {
    const Animation* animation = findAnimation(name);
    if (!animation || trackIndex < 0) {
        log("SkeletonAnimation: no animation \"%s\"", name.c_str());
        return nullptr;
    }
    TrackEntry* entry = newEntry(trackIndex, animation, loop);
    TrackEntry* last = lastOf(trackIndex);
    if (!last) {
        // On an empty track the entry becomes current at once and its start event fires now; the
        // delay then holds back its time in advance.
        entry->_delay = delay > 0 ? delay : 0;
        retain();
        setCurrent(trackIndex, entry);
        release();
        return entry;
    }
    float mix = getMix(last->_animation->name, name);
    entry->_mixDuration = mix;
    if (delay <= 0) {
        // The delay is counted from the last entry's end. For a loop of 2 seconds already played
        // for 5, floor(5 / 2) is 2, so that end is at 2 * 3 = 6; with delay 0 and a mix of 0.2 the
        // new entry starts at 5.8. The clamp to 0 covers a mix longer than the animation.
        float d = last->_animation->duration;
        if (last->_loop && d > 0) {
            // After the loop that is playing when it was queued (for the last entry queued,
            // counted from its own start).
            float played = last == getCurrent(trackIndex) ? last->_trackTime : 0;
            d *= 1 + std::floor(played / d);
        }
        delay = std::max(0.0f, d + delay - mix);
    }
    entry->_delay = delay;
    entry->retain();
    last->_next = entry;
    return entry;
}

void SkeletonAnimation::clearTracks() {
    retain();
    for (size_t i = 0; i < _tracks.size(); ++i) clearTrack(static_cast<int>(i));
    release();
}

void SkeletonAnimation::clearTrack(int trackIndex) {
    TrackEntry* e = getCurrent(trackIndex);
    if (!e) return;
    // Emptying the slot first lets an end listener start a new animation on this track without it
    // being wiped here.
    _tracks[trackIndex] = nullptr;
    disposeQueue(e);
    endEntry(e);
    e->release();
}

void SkeletonAnimation::setMix(const std::string& fromAnimation, const std::string& toAnimation, float duration) {
    _mixes[{fromAnimation, toAnimation}] = duration;
}

float SkeletonAnimation::getMix(const std::string& fromAnimation, const std::string& toAnimation) const {
    // Mixes have a direction: a value set for walk to run does not apply to run to walk. A missing
    // pair counts as 0.
    auto it = _mixes.find({fromAnimation, toAnimation});
    return it == _mixes.end() ? 0 : it->second;
}

// --- Listeners -----------------------------------------------------------------------------------------

void SkeletonAnimation::setTrackStartListener(TrackEntry* entry, const StartListener& listener) {
    if (entry) entry->_start = listener;
}
void SkeletonAnimation::setTrackEndListener(TrackEntry* entry, const EndListener& listener) {
    if (entry) entry->_end = listener;
}
void SkeletonAnimation::setTrackCompleteListener(TrackEntry* entry, const CompleteListener& listener) {
    if (entry) entry->_complete = listener;
}
void SkeletonAnimation::setTrackEventListener(TrackEntry* entry, const EventListener& listener) {
    if (entry) entry->_event = listener;
}

void SkeletonAnimation::notifyStart(TrackEntry* entry) {
    // Set before the listeners run, so an entry replaced by its own start listener still gets its
    // end event.
    entry->_started = true;
    entry->retain();
    if (entry->_start) {
        StartListener l = entry->_start;
        l(entry);
    }
    if (_start) {
        StartListener l = _start;
        l(entry);
    }
    entry->release();
}

void SkeletonAnimation::notifyComplete(TrackEntry* entry) {
    ++entry->_loopCount;
    if (entry->_complete) {
        CompleteListener l = entry->_complete;
        l(entry);
    }
    if (_complete) {
        CompleteListener l = _complete;
        l(entry);
    }
}

void SkeletonAnimation::notifyEvent(TrackEntry* entry, Event* event) {
    if (entry->_event) {
        EventListener l = entry->_event;
        l(entry, event);
    }
    if (_event) {
        EventListener l = _event;
        l(entry, event);
    }
}

// --- Time ------------------------------------------------------------------------------------------------

// Event keys with from < time <= to (from <= time when includeFrom), in animation time.
void SkeletonAnimation::fireEvents(TrackEntry* entry, float from, float to, bool includeFrom) {
    // Relies on the keys being sorted by time, since the first key past `to` ends the search.
    for (const Event& key : entry->_animation->events) {
        if (key.time > to) break;
        if (key.time < from || (key.time == from && !includeFrom)) continue;
        // Listeners get a copy, so their changes do not reach the shared skeleton data; the
        // pointer is valid just for the call.
        Event fired = key;
        notifyEvent(entry, &fired);
        if (getCurrent(entry->_trackIndex) != entry) return; // a listener replaced it
    }
}

void SkeletonAnimation::advance(int trackIndex, TrackEntry* entry, float delta, int depth) {
    // Time that overshoots the delay is played: with 0.1 left and a step of 0.25, the entry
    // advances by 0.15.
    if (entry->_delay > 0) {
        entry->_delay -= delta;
        if (entry->_delay > 0) return;
        delta = -entry->_delay;
        entry->_delay = 0;
    }
    const float duration = entry->_animation->duration;
    const float before = entry->_trackTime;
    const float after = before + delta;
    entry->_trackTime = after;
    // The first step includes keys at the very start; later steps leave out `before`, which the
    // previous step already covered.
    const bool first = entry->_firstStep;
    entry->_firstStep = false;

    // Events and completions, loop by loop. Invariant: the entry is still current.
    if (duration <= 0) {
        if (first || entry->_loop) {
            if (first) fireEvents(entry, 0, 0, true);
            if (getCurrent(trackIndex) != entry) return;
            notifyComplete(entry);
        }
    } else if (entry->_loop) {
        // Splits the step at loop boundaries. For duration 2, before 1.5 and after 4.5, cycles 0
        // to 2 run: keys after 1.5 up to 2 and a completion, keys 0 to 2 and a completion, then
        // keys 0 to 0.5. A cycle entered during this step includes its keys at 0.
        long cycle = static_cast<long>(std::floor(before / duration));
        const long lastCycle = static_cast<long>(std::floor(after / duration));
        for (; cycle <= lastCycle; ++cycle) {
            const float start = static_cast<float>(cycle) * duration;
            const bool fromStart = cycle > static_cast<long>(std::floor(before / duration)) || first;
            float from = std::max(before - start, 0.0f), to = std::min(after - start, duration);
            fireEvents(entry, from, to, fromStart);
            // A listener may have replaced or cleared this entry, which then must send nothing
            // more and leave the track alone.
            if (getCurrent(trackIndex) != entry) return;
            if (cycle < lastCycle) {
                notifyComplete(entry);
                if (getCurrent(trackIndex) != entry) return;
            }
        }
    } else if (before < duration || first) {
        fireEvents(entry, before, std::min(after, duration), first);
        if (getCurrent(trackIndex) != entry) return;
        if (after >= duration) {
            notifyComplete(entry);
            if (getCurrent(trackIndex) != entry) return;
        }
    }

    // A queued entry takes over once its delay into this one has passed.
    TrackEntry* next = entry->_next;
    if (next && after >= next->_delay) {
        // Time past the handover carries over: at 5.9 with a delay of 5.8, the next entry receives
        // 0.1.
        float leftover = after - next->_delay;
        next->_delay = 0;
        next->retain();
        setCurrent(trackIndex, next);
        // The recursion lets one long step pass through several short entries. At the depth limit
        // the leftover time is dropped and the new entry waits at 0 for the next update.
        if (getCurrent(trackIndex) == next && depth < kMaxChain) advance(trackIndex, next, leftover, depth + 1);
        next->release();
        return;
    }
    // A single play that completed with nothing after it leaves the track.
    if (!entry->_loop && !entry->_next && after >= duration) clearTrack(trackIndex);
}

void SkeletonAnimation::update(float dt) {
    retain(); // listeners may remove the node
    const float delta = dt * _timeScale;
    // Indexing with a fresh size stays valid when a listener starts a higher track and the vector
    // grows; that track is then advanced in this same update.
    for (size_t i = 0; i < _tracks.size(); ++i) {
        TrackEntry* entry = _tracks[i];
        if (!entry) continue;
        entry->retain();
        advance(static_cast<int>(i), entry, delta * entry->_timeScale, 0);
        entry->release();
    }
    release();
}

std::string SkeletonAnimation::getDescription() const {
    std::string out = Node::getDescription();
    for (size_t i = 0; i < _tracks.size(); ++i) {
        // Empty tracks are skipped, so the numbers shown may have gaps.
        if (_tracks[i] && _tracks[i]->_animation)
            out += " track" + std::to_string(i) + "=" + quotedForDump(_tracks[i]->_animation->name) +
                   (_tracks[i]->_loop ? "(loop)" : "");
    }
    return out;
}

} // namespace skeleton
} // namespace engine
