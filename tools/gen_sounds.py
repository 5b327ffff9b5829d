#!/usr/bin/env python3
"""Synthesises the game's sounds with sox and espeak-ng into assets/Sounds/.

    python3 tools/gen_sounds.py            # rewrite assets/Sounds
    python3 tools/gen_sounds.py --out DIR  # write elsewhere

Interface sounds (Sounds/Menu/), fighter sounds (Sounds/Fighter/, voiced ones per voice set in
Sounds/Fighter/male/ and Sounds/Fighter/female/), announcer lines (Sounds/Voice/) and two music
loops (Sounds/Music/). Mono OGG at 22.05 kHz keeps every file small. The encoder stamps random
stream serials, so re-runs sound the same but are not byte-identical; the files are committed.
"""
import argparse
import os
import shutil
import subprocess
import sys
import tempfile

RATE = "22050"


def run(args):
    subprocess.run(args, check=True, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)


def synth(out, *effects):
    """sox -n with a synth chain, written as mono OGG."""
    run(["sox", "-n", "-r", RATE, "-c", "1", out] + [str(e) for e in effects])


def process(src, out, *effects):
    run(["sox", src, "-r", RATE, "-c", "1", out] + [str(e) for e in effects])


def speak(text, wav, voice="en", pitch=50, speed=160):
    run(["espeak-ng", "-v", voice, "-p", str(pitch), "-s", str(speed), "-w", wav, text])


def mix(out, inputs, *effects):
    run(["sox", "-m"] + inputs + ["-r", RATE, "-c", "1", out] + [str(e) for e in effects])


def concat(out, inputs, *effects):
    run(["sox"] + inputs + ["-r", RATE, "-c", "1", out] + [str(e) for e in effects])


def menu_sounds(root, tmp):
    d = os.path.join(root, "Menu")
    os.makedirs(d, exist_ok=True)
    synth(f"{d}/click.ogg", "synth", 0.06, "sine", 1300, "fade", 0, 0.06, 0.05, "vol", 0.6)
    synth(f"{d}/back.ogg", "synth", 0.12, "sine", "900-500", "fade", 0, 0.12, 0.08, "vol", 0.6)
    synth(f"{d}/choose.ogg", "synth", 0.14, "square", "600-1400", "lowpass", 3000, "fade", 0, 0.14, 0.08,
          "vol", 0.35)
    synth(f"{d}/beep.ogg", "synth", 0.12, "sine", 880, "fade", 0.005, 0.12, 0.03, "vol", 0.6)
    synth(f"{d}/long_beep.ogg", "synth", 0.6, "sine", 1320, "fade", 0.01, 0.6, 0.1, "vol", 0.6)
    # The announcer's calls double as the FIGHT, READY and KO interface sounds.
    for name, text in [("fight", "Fight!"), ("ready", "Ready?"), ("ko", "K. O.!")]:
        wav = f"{tmp}/{name}.wav"
        speak(text, wav, "en-us", 30, 140)
        process(wav, f"{d}/{name}.ogg", "pitch", -250, "overdrive", 6, "reverb", 40, "norm", -2)


def voice_lines(root, tmp):
    d = os.path.join(root, "Voice")
    os.makedirs(d, exist_ok=True)
    lines = {"fight": "Fight!", "ready": "Ready?", "ko": "Knock out!", "you_win": "You win!",
             "you_lose": "You lose!", "perfect": "Perfect!", "new_challenger": "Here comes a new challenger!"}
    for name, text in lines.items():
        wav = f"{tmp}/v_{name}.wav"
        speak(text, wav, "en-us", 30, 140)
        process(wav, f"{d}/{name}.ogg", "pitch", -250, "overdrive", 6, "reverb", 40, "norm", -2)


def fighter_sounds(root, tmp):
    d = os.path.join(root, "Fighter")
    os.makedirs(d, exist_ok=True)

    def hit(name, length, low, high, gain):
        noise = f"{tmp}/{name}_n.wav"
        thump = f"{tmp}/{name}_t.wav"
        synth(noise, "synth", length, "brownnoise", "bandpass", (low + high) // 2, f"{high - low}h",
              "fade", 0, length, length * 0.9)
        synth(thump, "synth", length, "sine", f"{low}-40", "fade", 0, length, length * 0.8)
        mix(f"{d}/{name}.ogg", [noise, thump], "norm", gain)

    hit("hit_1", 0.16, 300, 2400, -4)
    hit("hit_2", 0.18, 250, 2000, -3)
    hit("hit_3", 0.2, 200, 1800, -3)
    hit("hit_4", 0.3, 120, 1500, -2)
    hit("hit_5", 0.38, 90, 1200, -1)
    hit("hit_start_skill", 0.3, 400, 3000, -3)
    hit("hit_skill", 0.45, 100, 2500, -2)
    hit("hit_skill_final", 0.8, 60, 2000, -1)
    hit("ground_smash", 0.7, 50, 600, -1)
    synth(f"{d}/teleport.ogg", "synth", 0.25, "sine", "2400-300", "tremolo", 30, 60, "fade", 0, 0.25, 0.1,
          "norm", -4)
    synth(f"{d}/dash.ogg", "synth", 0.3, "pinknoise", "sinc", "800-4000", "fade", "q", 0.05, 0.3, 0.2,
          "norm", -5)
    synth(f"{d}/ki_charge_start.ogg", "synth", 0.7, "sawtooth", "80-320", "lowpass", 1200, "fade", 0.05, 0.7,
          0.2, "norm", -4)
    # The charge loop starts and ends at the same level so that it loops without a click.
    synth(f"{d}/ki_charge_loop.ogg", "synth", 2.0, "pinknoise", "lowpass", 900, "tremolo", 8, 40, "norm", -8)
    synth(f"{d}/normal_skill.ogg", "synth", 0.35, "square", "1800-200", "lowpass", 2500, "fade", 0, 0.35, 0.2,
          "norm", -4)
    synth(f"{d}/final_skill_charge.ogg", "synth", 1.5, "sawtooth", "60-400", "tremolo", 12, 50, "lowpass",
          1500, "fade", 0.2, 1.5, 0.2, "norm", -3)
    launch_n = f"{tmp}/launch_n.wav"
    launch_t = f"{tmp}/launch_t.wav"
    synth(launch_n, "synth", 1.2, "whitenoise", "lowpass", 3000, "fade", 0, 1.2, 1.0)
    synth(launch_t, "synth", 1.2, "sawtooth", "400-80", "fade", 0, 1.2, 1.0)
    mix(f"{d}/final_skill_launch.ogg", [launch_n, launch_t], "norm", -2)
    synth(f"{d}/transform.ogg", "synth", 1.6, "sine", "220-880", "sine", "277-1108", "sine", "330-1320",
          "tremolo", 10, 30, "fade", 0.1, 1.6, 0.4, "reverb", 30, "norm", -3)

    voices = {"male": ("en-us", 30), "female": ("en-us+f3", 70)}
    shouts = {"atk_1": "Ha!", "atk_2": "Hyah!", "atk_3": "Hraaah!", "jump": "Hup!", "counter": "Too slow!"}
    for voice, (name, pitch) in voices.items():
        vd = os.path.join(d, voice)
        os.makedirs(vd, exist_ok=True)
        for key, text in shouts.items():
            wav = f"{tmp}/{voice}_{key}.wav"
            speak(text, wav, name, pitch, 200)
            process(wav, f"{vd}/{key}.ogg", "overdrive", 4, "norm", -3)


def music(root, tmp):
    d = os.path.join(root, "Music")
    os.makedirs(d, exist_ok=True)
    beat = 0.5  # seconds per chord at 120 bpm, two beats each

    def chords(name, progression, wave, length, extra):
        parts = []
        for i, notes in enumerate(progression):
            part = f"{tmp}/{name}_{i}.wav"
            args = ["synth", length]
            for n in notes:
                args += [wave, n]
            synth(part, *args, "fade", 0.02, length, 0.1, "vol", 0.25)
            parts.append(part)
        body = f"{tmp}/{name}_body.wav"
        concat(body, parts)
        return body

    # Menu: calm pads, eight chords.
    pad = chords("menu", [["A3", "C4", "E4"], ["F3", "A3", "C4"], ["C3", "E3", "G3"], ["G3", "B3", "D4"]] * 2,
                 "sine", beat * 2, [])
    process(pad, f"{d}/menu.ogg", "reverb", 50, "norm", -6)

    # Battle: driving saw chords over a kick and hat pattern.
    body = chords("battle", [["D3", "F3", "A3"], ["D3", "F3", "A3"], ["A#2", "D3", "F3"], ["C3", "E3", "G3"]] * 2,
                  "sawtooth", beat * 2, [])
    kick = f"{tmp}/kick.wav"
    hat = f"{tmp}/hat.wav"
    rest = f"{tmp}/rest.wav"
    synth(kick, "synth", 0.25, "sine", "120-40", "fade", 0, 0.25, 0.2, "vol", 0.9)
    synth(hat, "synth", 0.25, "whitenoise", "highpass", 6000, "fade", 0, 0.06, 0.05, "pad", 0, 0.19, "vol", 0.3)
    synth(rest, "synth", 0.25, "sine", 0, "vol", 0)
    pattern = [kick, hat, rest, hat] * 8  # 8 s of quarter-second steps, as long as the chords
    drums = f"{tmp}/drums.wav"
    concat(drums, pattern)
    mix(f"{d}/battle.ogg", [f"{body}", drums], "lowpass", 5000, "norm", -5)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(here, "..", "assets", "Sounds"))
    args = parser.parse_args()
    for tool in ("sox", "espeak-ng"):
        if not shutil.which(tool):
            print(f"{tool} is not installed (scripts/setup installs it)", file=sys.stderr)
            return 1
    root = os.path.abspath(args.out)
    with tempfile.TemporaryDirectory() as tmp:
        menu_sounds(root, tmp)
        voice_lines(root, tmp)
        fighter_sounds(root, tmp)
        music(root, tmp)
    return 0


if __name__ == "__main__":
    sys.exit(main())
