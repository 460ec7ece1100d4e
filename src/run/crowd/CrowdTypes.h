#pragma once
// Small types the crowd meets others through.
#include "engine/core/Callback.h"

namespace swarmline {

/// Implemented by a chunk of the track: a crowd inside one waits for the chunk to fill it.
class IChunk {
public:
    virtual ~IChunk() = default;
};

/// Implemented by the boss: a leader that touches it stops being pushed.
class IBossBody {
public:
    virtual ~IBossBody() = default;
};

/// A source of a number shown by a floating label: called with the new value whenever it changes.
template <class T>
class ICanLabelText {
public:
    virtual ~ICanLabelText() = default;
    virtual engine::Event<T>& OnChangeCountHumans() = 0;
};

}  // namespace swarmline
