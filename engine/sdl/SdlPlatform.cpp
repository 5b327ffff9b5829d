/*
 * Brings up the SDL window, renderer, sound and device services, registers them as the engine's
 * current ones and turns SDL events into engine input. The constructor stops at the first step
 * that fails, leaving the later members null, and the methods that need a window and renderer
 * return early when ok() is false. In each frame PollEvents comes before the game's work, and
 * EndFrame shows the picture and waits out the rest of the frame. The destructor unregisters the
 * services before it destroys them, and the window goes last.
 */
#include "engine/sdl/SdlPlatform.h"

#include <SDL.h>
#include <SDL_image.h>

#include <chrono>
#include <thread>

#include "engine/audio/AudioDevice.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/input/TouchControls.h"
#include "engine/render/Graphics.h"
#include "engine/render/RenderSystem.h"
#include "engine/sdl/SdlAudioDevice.h"
#include "engine/sdl/SdlDeviceBackend.h"
#include "engine/sdl/SdlRenderDevice.h"

namespace engine {

// The constructor installs these once the devices are registered; the destructor removes them
// before it unregisters any device.
void InstallPlatformSystems();
void RemovePlatformSystems();

namespace {
// SDL's drivers that open a window no one can see.
bool IsHiddenDriver(const std::string& driver) { return driver == "offscreen" || driver == "dummy"; }

/// Whether SDL_VIDEODRIVER names `driver` (it may be a comma-separated list).
bool VideoDriverAskedFor(const std::string& driver) {
    const char* asked = SDL_getenv("SDL_VIDEODRIVER");
    if (!asked) return false;
    std::string list = asked;
    // For "offscreen,x11" the names start at 0 and 10. The <= lets a trailing comma yield one last
    // empty name, which is still a valid substr.
    for (size_t start = 0; start <= list.size();) {
        size_t comma = list.find(',', start);
        std::string name = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
        if (SDL_strcasecmp(name.c_str(), driver.c_str()) == 0) return true;
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return false;
}

/// False when no display can be there: on a Linux desktop without DISPLAY or WAYLAND_DISPLAY
/// and no driver asked for. Checked before SDL probes its drivers, whose probes print noise.
bool DisplayMayExist() {
#if defined(__linux__) && !defined(__ANDROID__)
    // A driver asked for by name settles the matter, since offscreen, for one, needs no display.
    if (SDL_getenv("SDL_VIDEODRIVER")) return true;
    auto set = [](const char* name) {
        const char* v = SDL_getenv(name);
        // A variable that is set but empty counts as not set.
        return v && *v;
    };
    return set("DISPLAY") || set("WAYLAND_DISPLAY");
#else
    return true;
#endif
}

const char* kNoDisplay =
    "[SdlPlatform] no display found: the game would run in an invisible window. Run it with --headless "
    "for a run without a window, or set SDL_VIDEODRIVER=offscreen to draw into an invisible one";

// Works on physical key positions, not on the characters of the keyboard layout. The three ranges
// need Key to list A to Z, Num1 to Num9 and F1 to F12 without gaps and in SDL's order:
// SDL_SCANCODE_C is two past A, so it becomes Key::A + 2.
Key MapScancode(SDL_Scancode sc) {
    if (sc >= SDL_SCANCODE_A && sc <= SDL_SCANCODE_Z) return static_cast<Key>(static_cast<int>(Key::A) + (sc - SDL_SCANCODE_A));
    if (sc >= SDL_SCANCODE_1 && sc <= SDL_SCANCODE_9) return static_cast<Key>(static_cast<int>(Key::Num1) + (sc - SDL_SCANCODE_1));
    if (sc >= SDL_SCANCODE_F1 && sc <= SDL_SCANCODE_F12) return static_cast<Key>(static_cast<int>(Key::F1) + (sc - SDL_SCANCODE_F1));
    switch (sc) {
        // Handled apart from the digits above because SDL places 0 after 9, not before 1.
        case SDL_SCANCODE_0: return Key::Num0;
        case SDL_SCANCODE_SPACE: return Key::Space;
        case SDL_SCANCODE_ESCAPE: return Key::Escape;
        case SDL_SCANCODE_RETURN: return Key::Return;
        case SDL_SCANCODE_BACKSPACE: return Key::Backspace;
        case SDL_SCANCODE_TAB: return Key::Tab;
        case SDL_SCANCODE_LSHIFT: return Key::LeftShift;
        case SDL_SCANCODE_RSHIFT: return Key::RightShift;
        case SDL_SCANCODE_LCTRL: return Key::LeftCtrl;
        case SDL_SCANCODE_RCTRL: return Key::RightCtrl;
        case SDL_SCANCODE_LEFT: return Key::Left;
        case SDL_SCANCODE_RIGHT: return Key::Right;
        case SDL_SCANCODE_UP: return Key::Up;
        case SDL_SCANCODE_DOWN: return Key::Down;
        case SDL_SCANCODE_AC_BACK: return Key::AndroidBack;
        default: return Key::Unknown;
    }
}
/// The OpenGL implementation behind the current context ("llvmpipe (LLVM 15.0.6, 256 bits)"),
/// or "" when it cannot be asked.
std::string GlRendererString() {
    using GetString = const unsigned char* (*)(unsigned int);
    constexpr unsigned int kGlRenderer = 0x1F01;
    // Looked up at run time, so no OpenGL header or library is needed here. It asks the current
    // context, so call it right after an OpenGL renderer was created.
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* s = get ? get(kGlRenderer) : nullptr;
    return s ? reinterpret_cast<const char*>(s) : "";
}

/// True for the OpenGL drivers that rasterise on the CPU (Mesa's llvmpipe, softpipe, swrast).
bool IsCpuRasteriser(const std::string& gl) {
    // A case-sensitive search anywhere in the string, so version details around the name do no
    // harm. An empty string matches nothing, and a driver without a name is therefore treated as a
    // GPU.
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "Software Rasterizer"})
        if (gl.find(name) != std::string::npos) return true;
    return false;
}

}  // namespace

// Returns the renderer, or null when even the software one fails. The reason for the choice goes
// into why, which the constructor logs.
SDL_Renderer* SdlPlatform::CreateRenderer(SDL_Window* window, bool software, std::string& why) {
    // Our software path draws a 2D frame in a few milliseconds; an OpenGL driver without a GPU
    // behind it takes longer and several times the memory. So the accelerated renderer is kept
    // only when something other than the CPU rasterises for it. SDL_RENDER_DRIVER chooses
    // outright.
    auto makeSoftware = [&] {
        // A software-rendered frame is shown by copying it to the window, not by handing it
        // to a GL texture (which, without a GPU, costs more than drawing it).
        SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
        return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    };
    if (software) {
        why = "asked for";
        return makeSoftware();
    }
    if (const char* driver = SDL_getenv("SDL_RENDER_DRIVER"); driver && *driver) {
        // No flags, so that SDL follows the variable. The result is kept even if it rasterises on
        // the CPU.
        SDL_Renderer* r = SDL_CreateRenderer(window, -1, 0);
        why = std::string("SDL_RENDER_DRIVER=") + driver;
        if (r) return r;
        Log::Info("[SdlPlatform] SDL_RENDER_DRIVER={} gave no renderer ({}); using the software one", driver,
                  SDL_GetError());
        why += " failed";
        return makeSoftware();
    }
    SDL_Renderer* r = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
    if (!r) {
        // The error text is taken before makeSoftware runs, as further SDL calls may overwrite it.
        why = std::string("no accelerated renderer (") + SDL_GetError() + ")";
        return makeSoftware();
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(r, &info);
    // A prefix test, so "opengles2" passes as well as "opengl". Other accelerated renderers, such
    // as Direct3D or Metal, are accepted without the CPU check.
    if (std::string(info.name).rfind("opengl", 0) == 0) {
        std::string gl = GlRendererString();
        if (IsCpuRasteriser(gl)) {
            // SDL allows one renderer per window, so this one has to go before the software one
            // can be made.
            SDL_DestroyRenderer(r);
            why = "no GPU: OpenGL is the CPU rasteriser '" + gl + "'";
            return makeSoftware();
        }
        why = "OpenGL on '" + (gl.empty() ? std::string("an unnamed driver") : gl) + "'";
        return r;
    }
    why = "accelerated";
    return r;
}

SdlPlatform::SdlPlatform(const SdlPlatformOptions& o) {
    // Touches and the mouse are told apart here; SDL must not copy one into the other.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // Linear filtering; SDL reads this hint when a texture is created, so it is set before there
    // are any.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    // Makes Android's back button arrive as a key event, which MapScancode turns into
    // Key::AndroidBack, instead of leaving the app.
    SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
    if (o.requireDisplay && !DisplayMayExist()) {
        Log::Error("{}", kNoDisplay);
        mNoDisplay = true;
        return;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        Log::Error("[SdlPlatform] cannot start video: {}", SDL_GetError());
        return;
    }
    // The second check for a display: the variables may be set and yet SDL may fall back to a
    // hidden driver. A hidden driver passes if SDL_VIDEODRIVER names it, so
    // SDL_VIDEODRIVER=offscreen works even with requireDisplay.
    if (const char* d = SDL_GetCurrentVideoDriver();
        o.requireDisplay && d && IsHiddenDriver(d) && !VideoDriverAskedFor(d)) {
        Log::Error("{} (SDL chose its '{}' driver)", kNoDisplay, d);
        mNoDisplay = true;
        return;
    }
    IMG_Init(IMG_INIT_PNG);
    const std::string& title = o.title.empty() ? Application::productName() : o.title;
    mWindow = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, o.width, o.height,
                               SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!mWindow) {
        Log::Error("[SdlPlatform] cannot create the window: {}", SDL_GetError());
        return;
    }
    std::string why;
    mRenderer = CreateRenderer(mWindow, o.software, why);
    if (!mRenderer) {
        Log::Error("[SdlPlatform] cannot create a renderer: {}", SDL_GetError());
        return;
    }
    // EndFrame does the pacing; with vsync on, presenting would wait as well.
    SDL_RenderSetVSync(mRenderer, 0);
    mRender = std::make_unique<SdlRenderDevice>(mRenderer);
    if (o.audio) mAudio = std::make_unique<SdlAudioDevice>();
    mDevice = std::make_unique<SdlDeviceBackend>(mWindow, mRenderer);
    // The engine gets plain pointers while this object keeps ownership, which is why the
    // destructor has to take them back.
    Graphics::SetDevice(mRender.get());
    if (mAudio) AudioDevice::SetCurrent(mAudio.get());
    Device::SetBackend(mDevice.get());
    Input::Reset();
    TouchControls::Reset();
    InstallPlatformSystems();
    Log::Info("[SdlPlatform] {}x{} window, renderer '{}': {}", o.width, o.height, rendererName(), why);
    // The first EndFrame measures its frame from here, so start-up time does not count.
    mFrameStart = Now();
}

SdlPlatform::~SdlPlatform() {
    // No step between creating mRender and installing the systems returns early, so a non-null
    // mRender means there are systems to remove.
    if (mRender) {
        RemovePlatformSystems();
        // Cleared only if still ours, so that a device registered later by someone else stays in
        // place. The same holds for the sound and device services below.
        if (&Graphics::device() == mRender.get()) Graphics::SetDevice(nullptr);
    }
    if (mAudio && &AudioDevice::Current() == mAudio.get()) AudioDevice::SetCurrent(nullptr);
    if (mDevice && &Device::backend() == mDevice.get()) Device::SetBackend(nullptr);
    // The devices go first: the device backend and the render device were given mRenderer, so it
    // must still exist while they are destroyed.
    mAudio.reset();
    mDevice.reset();
    mRender.reset();
    if (mRenderer) SDL_DestroyRenderer(mRenderer);
    if (mWindow) SDL_DestroyWindow(mWindow);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

std::string SdlPlatform::rendererName() const {
    SDL_RendererInfo info;
    if (mRenderer && SDL_GetRendererInfo(mRenderer, &info) == 0) return info.name;
    return "none";
}

// Handles everything waiting in the queue and returns false once a quit was seen or when there is
// no working window. A quit does not cut the loop short, so the events behind it are still
// delivered.
bool SdlPlatform::PollEvents() {
    if (!ok()) return false;
    bool keepRunning = true;
    int ww = 1, wh = 1;
    SDL_GetWindowSize(mWindow, &ww, &wh);
    // Example: an 800x600 window with 1600x1200 output gives a scale of 2, so a click at (100, 50)
    // lands at (200, 100).
    Vec2i out = mRender->OutputSize();
    // Mouse positions come in window points; drawing is in output pixels (HiDPI differs).
    float sx = ww > 0 ? static_cast<float>(out.x) / ww : 1.0f, sy = wh > 0 ? static_cast<float>(out.y) / wh : 1.0f;
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
            case SDL_APP_TERMINATING: keepRunning = false; break;
            case SDL_APP_WILLENTERBACKGROUND:
                // The game hears of the pause before the sound stops, and of the return after the
                // sound is back, so its handlers can still work with running audio.
                Engine::BroadcastPause(true);
                if (mAudio) mAudio->PauseAll(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                if (mAudio) mAudio->PauseAll(false);
                Engine::BroadcastPause(false);
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_GAINED: Engine::BroadcastFocus(true); break;
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                        // The release may go to another window once the focus is lost, which would
                        // leave a pointer pressed for good.
                        Input::CancelPointers();
                        Engine::BroadcastFocus(false);
                        break;
                    case SDL_WINDOWEVENT_MINIMIZED:
                        // The flag pairs each pause with one resume. SDL also sends RESTORED when
                        // a maximised window goes back to normal size, and that must not resume
                        // anything.
                        if (!mMinimised) {
                            mMinimised = true;
                            Engine::BroadcastPause(true);
                            if (mAudio) mAudio->PauseAll(true);
                        }
                        break;
                    case SDL_WINDOWEVENT_RESTORED:
                        if (mMinimised) {
                            mMinimised = false;
                            if (mAudio) mAudio->PauseAll(false);
                            Engine::BroadcastPause(false);
                        }
                        break;
                    default: break;
                }
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Repeats are dropped, so a held key gives one press and one release.
                if (!e.key.repeat) Input::SetKey(MapScancode(e.key.keysym.scancode), e.type == SDL_KEYDOWN);
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes up from touches are skipped, since the finger events
                // below already report them; otherwise one tap would count twice.
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerDown(Input::kMouseId, {e.button.x * sx, e.button.y * sy}, true);
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.which != SDL_TOUCH_MOUSEID && e.button.button == SDL_BUTTON_LEFT)
                    Input::PointerUp(Input::kMouseId, {e.button.x * sx, e.button.y * sy});
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    // The position follows the mouse even when no button is held.
                    Input::SetMousePosition({e.motion.x * sx, e.motion.y * sy});
                    Input::PointerMove(Input::kMouseId, {e.motion.x * sx, e.motion.y * sy});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Finger ids are 64-bit; they stay small and unique in practice, and never
                // collide with the mouse's id.
                int id = static_cast<int>(e.tfinger.fingerId & 0x3FFFFFFF);
                // SDL gives finger positions as fractions of the window, so they are scaled by the
                // full output size: 0.5 across 1600 pixels is 800.
                Vec2 p{e.tfinger.x * out.x, e.tfinger.y * out.y};
                if (e.type == SDL_FINGERDOWN) Input::PointerDown(id, p);
                else if (e.type == SDL_FINGERMOTION) Input::PointerMove(id, p);
                else Input::PointerUp(id, p);
                break;
            }
            default: break;
        }
    }
    return keepRunning;
}

// Seconds on SDL's high-resolution counter. The starting point is arbitrary, so only differences
// between two calls mean anything.
double SdlPlatform::Now() {
    return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

void SdlPlatform::EndFrame(int targetFrameRate) {
    if (!ok()) return;
    SDL_RenderPresent(mRenderer);
    // A rate of 0 or less means no limit.
    if (targetFrameRate > 0) {
        // Sleep to just short of the frame's end; the sleep may overrun by a little, so only
        // the last fraction of a millisecond is waited out on the clock.
        constexpr double kSpin = 0.0002;
        const double frame = 1.0 / targetFrameRate;
        // At 60 frames a second a frame is 16.67 ms; after 10 ms of work wait is 6.67 ms, of which
        // 6.47 are slept and the rest spun. When the work took longer than the frame, wait is
        // negative and neither step delays.
        const double wait = frame - (Now() - mFrameStart);
        if (wait > kSpin) std::this_thread::sleep_for(std::chrono::duration<double>(wait - kSpin));
        while (Now() - mFrameStart < frame) {
        }
    }
    // Taken after the wait, so a late frame is not made up for by shortening the next one.
    mFrameStart = Now();
}

bool SdlPlatform::SaveScreenshot(const std::string& path) {
    if (!ok()) return false;
    // Draws a fresh frame first, because the contents of the back buffer are not defined once it
    // has been presented.
    RenderSystem::I().RenderFrame();
    return mRender->SavePNG(path);
}

bool SdlPlatform::ReadPixels(std::vector<uint8_t>& rgba, int& width, int& height) const {
    // Reads what has been drawn so far without rendering anew; call it before EndFrame presents.
    // The && keeps mRender from being used when ok() is false.
    return ok() && mRender->ReadPixels(rgba, width, height);
}

}  // namespace engine
