#pragma once

namespace ws {

// Game time for one world. Frame time is real time (headless: a fixed step) capped at
// maximumDeltaTime, times the time scale; 0 while a cover is up (Covers.h), whatever the scale.
struct TimeState {
    float deltaTime = 0;            // scaled frame time of the current frame
    float unscaledDeltaTime = 0;    // capped real frame time
    float smoothDeltaTime = 1.0f / 60.0f;  // exponential average of deltaTime
    float fixedDeltaTime = 0.02f;   // the physics step
    float timeScale = 1;            // the game's own; a cover leaves it alone
    bool covered = false;           // a cover was up this frame: scaled time stood still
    float maximumDeltaTime = 1.0f / 3.0f;
    double time = 0;                // scaled game time since the world started
    double unscaledTime = 0;
    double fixedTime = 0;           // game time of the last physics step
    long long frameCount = 0;
    bool inPhysicsStep = false;
};

}  // namespace ws
