#pragma once
// Frame clock. Written by the engine loop once per frame, read by everyone.
namespace engine {

struct Time {
    static inline float deltaTime = 0;           ///< scaled seconds of this frame
    static inline float unscaledDeltaTime = 0;   ///< real seconds of this frame
    static inline double time = 0;               ///< scaled seconds since start
    static inline double unscaledTime = 0;
    static inline double realtimeSinceStartup = 0;
    static inline float fixedDeltaTime = 1.0f / 45.0f;
    static inline float timeScale = 1.0f;
    static inline float maximumDeltaTime = 1.0f / 3.0f;  ///< a longer frame is clamped to this
    static inline int frameCount = 0;
    static inline bool inFixedStep = false;

    static void Reset() {
        deltaTime = unscaledDeltaTime = 0;
        time = unscaledTime = realtimeSinceStartup = 0;
        timeScale = 1.0f;
        frameCount = 0;
        inFixedStep = false;
    }
};

}  // namespace engine
