#!/usr/bin/env python3
"""Synthesises every sound of the game into assets/Audio/ (16-bit mono WAV):
the effects at 22050 Hz and the two music loops at 44100 Hz. Pass names to write only
those (python3 tools/make_sounds.py se_door bgm_main).

Everything is plain arithmetic on Python floats (no random module, no
clock), so the files come out byte for byte the same on every run.

Index
  1. Output format and small helpers (pitches, WAV writing, noise)
  2. Voices: a note is a sum of decaying sine partials with soft edges
  3. Circular mixing and the room reverb (loops wrap their tails around)
  4. The effects (riddle_tap, se_*), one function each
  5. The music: chords, bass, broken chords and melody of each loop
  6. Command line

Loops: a loop's notes are mixed into a buffer of exactly the loop's length
with their indices taken modulo that length, so a note that rings past the
end goes on sounding from the start, and the reverb runs round the loop
until it has settled. The last sample therefore leads into the first as
any sample leads into the next, and the loop has no click at its seam.
"""
import array
import cmath
import math
import operator
import os
import sys
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
AUDIO = os.path.join(HERE, "..", "assets", "Audio")

# --- 1. output format and helpers ---------------------------------------------

RATE = 22050            # samples per second of the synthesis and of the effects
LOOP_RATE = 44100       # samples per second of the music files: the mixer's own rate, so it plays
                        # them as they are (resampling a clip, it takes the clip's ends for silence,
                        # which would leave a small tick at the seam of a loop)
EFFECT_PEAK = 0.60      # peak of an effect, of full scale (with the music at its loudest under it: 0.95)
MUSIC_PEAK = 0.50       # peak of a music loop, of full scale (the game plays music at 0.7 of it)


def hz(midi):
    """Frequency of MIDI note `midi` (69 = A4 = 440 Hz)."""
    return 440.0 * 2.0 ** ((midi - 69) / 12.0)


def secs(seconds):
    """Whole samples in `seconds`."""
    return int(round(seconds * RATE))


def write_wav(name, samples, peak, rate=RATE):
    """Scales `samples` so that the loudest is `peak` of full scale and writes
    assets/Audio/<name>.wav at `rate` samples a second."""
    loudest = max(abs(s) for s in samples) or 1.0
    scale = peak * 32767.0 / loudest
    frames = array.array("h", [int(s * scale + 32768.5) - 32768 for s in samples])
    if sys.byteorder != "little":
        frames.byteswap()
    os.makedirs(AUDIO, exist_ok=True)
    with wave.open(os.path.join(AUDIO, name + ".wav"), "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(rate)
        out.writeframes(frames.tobytes())


class Noise:
    """White noise in -1..1 from a fixed linear congruential sequence."""

    def __init__(self, seed):
        self.state = seed & 0xFFFFFFFF

    def samples(self, n):
        out = [0.0] * n
        state = self.state
        for i in range(n):
            state = (state * 1664525 + 1013904223) & 0xFFFFFFFF
            out[i] = state / 2147483648.0 - 1.0
        self.state = state
        return out


def one_pole(samples, cutoff, passes=1):
    """Low-pass filter at `cutoff` Hz, `passes` times over (a gentler slope each pass)."""
    a = 1.0 - math.exp(-2.0 * math.pi * cutoff / RATE)
    for _ in range(passes):
        y = 0.0
        out = [0.0] * len(samples)
        for i, x in enumerate(samples):
            y += a * (x - y)
            out[i] = y
        samples = out
    return samples


def band_pass(samples, centre, q):
    """Resonant band-pass (two-pole) around `centre` Hz, bandwidth centre / q."""
    w = 2.0 * math.pi * centre / RATE
    alpha = math.sin(w) / (2.0 * q)
    b0, a1, a2 = alpha / (1 + alpha), -2.0 * math.cos(w) / (1 + alpha), (1 - alpha) / (1 + alpha)
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(samples)
    for i, x in enumerate(samples):
        y = b0 * (x - x2) - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def envelope(n, points):
    """A piecewise linear curve of `n` samples through (seconds, level) points."""
    out = [0.0] * n
    for (t0, v0), (t1, v1) in zip(points, points[1:]):
        i0, i1 = min(secs(t0), n), min(secs(t1), n)
        span = max(i1 - i0, 1)
        for i in range(i0, i1):
            out[i] = v0 + (v1 - v0) * (i - i0) / span
    last_time, last_level = points[-1]
    for i in range(min(secs(last_time), n), n):
        out[i] = last_level
    return out


def multiply(a, b):
    return list(map(operator.mul, a, b))


def add_at(buffer, samples, start, gain=1.0):
    """Adds `samples` times `gain` into `buffer` from index `start` (no wrap; the buffer grows)."""
    end = start + len(samples)
    if end > len(buffer):
        buffer.extend([0.0] * (end - len(buffer)))
    if gain != 1.0:
        samples = [gain * s for s in samples]
    buffer[start:end] = map(operator.add, buffer[start:end], samples)


# --- 2. voices ----------------------------------------------------------------

# A voice: partials as (frequency ratio, amplitude, decay time constant in s,
# detune in cents), attack and release in seconds, and how long the note rings
# after it ends (release) or, for struck voices, how long its tail lasts.
BELL = {"partials": [(1.0, 1.0, 0.90, 0), (2.0, 0.18, 0.35, 0), (3.0, 0.10, 0.18, 0), (5.4, 0.035, 0.06, 0)],
        "attack": 0.004, "tail": 2.4, "held": False}
PIANO = {"partials": [(1.0, 1.0, 0.75, 0), (1.0, 0.5, 0.9, 6), (2.0, 0.30, 0.30, 0)],
         "attack": 0.006, "tail": 1.6, "held": False}
PAD = {"partials": [(1.0, 0.6, 12.0, -5), (1.0, 0.6, 12.0, 5), (2.0, 0.22, 6.0, 3)],
       "attack": 0.45, "tail": 0.9, "held": True}
BASS = {"partials": [(1.0, 1.0, 1.1, 0), (2.0, 0.28, 0.45, 0), (3.0, 0.07, 0.25, 0)],
        "attack": 0.010, "tail": 0.35, "held": True}

_note_cache = {}


def partial(freq, amplitude, decay, n):
    """amplitude * e^(-t/decay) * sin(2 pi freq t) over `n` samples. The
    complex powers z^k of one step are built by doubling (the next block is
    the block so far times z^len), which keeps the work in list comprehensions."""
    if freq >= RATE / 2 or n < 2:
        return [0.0] * n
    w = 2.0 * math.pi * freq / RATE
    r = math.exp(-1.0 / (decay * RATE))
    powers = [complex(amplitude, 0.0)]
    while len(powers) < n:
        k = len(powers)
        step = cmath.rect(r ** k, w * k)
        powers += [step * v for v in powers[:n - k]]
    return [v.imag for v in powers]


_edges = {}


def edge(n, rising):
    """A raised-cosine ramp of `n` samples from 0 to 1 (or from 1 to 0)."""
    key = (n, rising)
    if key not in _edges:
        ramp = [0.5 - 0.5 * math.cos(math.pi * i / n) for i in range(n)]
        _edges[key] = ramp if rising else ramp[::-1]
    return _edges[key]


def note(voice, midi, length):
    """One note of `voice` at `midi`, held for `length` seconds and then
    released (struck voices ring for their tail whatever the length), starting and ending
    at silence. Notes are kept, since the same ones come back bar after bar."""
    if not voice["held"]:
        length = 0.0
    key = (id(voice), midi, round(length, 4))
    if key in _note_cache:
        return _note_cache[key]
    release = voice["tail"]
    total = secs(length + release)
    samples = [0.0] * total
    for ratio, amplitude, decay, cents in voice["partials"]:
        freq = hz(midi) * ratio * 2.0 ** (cents / 1200.0)
        samples = list(map(operator.add, samples, partial(freq, amplitude, decay, total)))
    attack = min(max(secs(voice["attack"]), 1), total)
    samples[:attack] = multiply(samples[:attack], edge(attack, True))
    fade_from = secs(length) if voice["held"] else total - secs(min(0.5, release))
    samples[fade_from:] = multiply(samples[fade_from:], edge(total - fade_from, False))
    _note_cache[key] = samples
    return samples


# --- 3. circular mixing and reverb --------------------------------------------

_scaled = {}


def scaled(samples, gain):
    """`samples` times `gain`, kept for the next note that asks the same."""
    key = (id(samples), gain)
    if key not in _scaled:
        _scaled[key] = [gain * s for s in samples]
    return _scaled[key]


class Loop:
    """A music loop of `bars` bars of 4 beats at `bpm`, mixed circularly."""

    def __init__(self, bpm, bars):
        self.beat = RATE * 60 // bpm
        assert self.beat * bpm == RATE * 60, "a beat must be a whole number of samples"
        self.length = self.beat * 4 * bars
        self.buffer = [0.0] * self.length

    def at(self, bar, beat):
        """Sample index of `beat` (may be fractional) in `bar` (0-based)."""
        return int(round((bar * 4 + beat) * self.beat))

    def play(self, voice, midi, bar, beat, beats, gain):
        """Mixes one note in; whatever rings past the loop's end wraps to its start."""
        samples = scaled(note(voice, midi, beats * self.beat / RATE), gain)
        start = self.at(bar, beat) % self.length
        n, buffer = self.length, self.buffer
        done = 0
        while done < len(samples):
            take = min(len(samples) - done, n - start)
            part = samples[done:done + take]
            buffer[start:start + take] = map(operator.add, buffer[start:start + take], part)
            done += take
            start = 0


def upsample_loop(x):
    """The loop `x` at twice its rate: each new sample between two old ones
    by cubic (Catmull-Rom) interpolation, taken round the loop at its ends."""
    n = len(x)
    before, after, later = x[-1:] + x[:-1], x[1:] + x[:1], x[2:] + x[:2]
    middles = [(9.0 * (b + c) - a - d) / 16.0 for a, b, c, d in zip(before, x, after, later)]
    out = [0.0] * (2 * n)
    out[0::2] = x
    out[1::2] = middles
    return out


def comb(x, delay, feedback, settle):
    """Feedback comb with a soft low-pass in its loop over the periodic input
    `x`, started `settle` samples before the loop's start (the loop's end
    played first), so that the echoes of the end are in the start. Works a
    delay's worth of samples at a time (each block needs only the one before)."""
    n = len(x)
    src = x[n - settle:] + x
    y = src[:delay + 1] + [0.0] * (len(src) - delay - 1)
    h = feedback * 0.5
    for s in range(delay + 1, len(src), delay):
        e = min(s + delay, len(src))
        y[s:e] = [a + h * (b + c) for a, b, c in zip(src[s:e], y[s - delay:e - delay], y[s - delay - 1:e - delay - 1])]
    return y[-n:]


def reverb(x, mix):
    """A small warm room: four combs in parallel, mixed under the dry sound."""
    wet = [0.0] * len(x)
    for delay, feedback in ((613, 0.78), (709, 0.76), (821, 0.74), (937, 0.72)):
        # Echoes fall below 1/100000 before `settle` samples have passed.
        settle = delay * int(math.ceil(math.log(1e-5) / math.log(feedback)))
        wet = list(map(operator.add, wet, comb(x, delay, feedback, settle)))
    return [d + mix * 0.25 * w for d, w in zip(x, wet)]


def settle_reverb(samples, mix, delays=(409, 547, 661), feedback=0.55):
    """Reverb for an effect: the tail is let out after the sound."""
    wet = [0.0] * len(samples)
    for delay in delays:
        y = samples[:]
        for i in range(delay, len(y)):
            y[i] += feedback * y[i - delay]
        wet = list(map(operator.add, wet, y))
    return [d + mix * w / len(delays) for d, w in zip(samples, wet)]


# --- 4. effects ----------------------------------------------------------------

def fade_out_end(samples, seconds):
    """Brings the last `seconds` smoothly to silence."""
    n = min(secs(seconds), len(samples))
    start = len(samples) - n
    for i in range(start, len(samples)):
        samples[i] *= 0.5 + 0.5 * math.cos(math.pi * (i - start) / n)
    return samples


def riddle_tap():
    """A soft wooden tick for every dial turn: short, quiet in the low end."""
    n = secs(0.07)
    body = list(map(operator.add, partial(1250.0, 1.0, 0.010, n), partial(2710.0, 0.45, 0.005, n)))
    click = multiply(band_pass(Noise(7).samples(n), 3800.0, 2.0), envelope(n, [(0, 1.0), (0.006, 0.0)]))
    out = [b + 0.8 * c for b, c in zip(body, click)]
    out = multiply(out, envelope(n, [(0, 0.0), (0.0015, 1.0), (0.07, 1.0)]))
    return fade_out_end(out, 0.02)


def se_select():
    """Button press: a small rounded "pop" that rises a fifth."""
    n = secs(0.11)
    out, phase = [0.0] * n, 0.0
    for i in range(n):
        t = i / RATE
        f = 880.0 + 440.0 * min(t / 0.025, 1.0)
        phase += 2.0 * math.pi * f / RATE
        out[i] = (math.sin(phase) + 0.15 * math.sin(2 * phase)) * math.exp(-t / 0.028)
    out = multiply(out, envelope(n, [(0, 0.0), (0.002, 1.0), (0.11, 1.0)]))
    return fade_out_end(out, 0.03)


def chime(notes, voice, length, reverb_mix):
    """Notes of `voice` as (start in s, midi, gain), over `length` seconds."""
    out = [0.0] * secs(length)
    for start, midi, gain in notes:
        add_at(out, note(voice, midi, 0.0), secs(start), gain)
    out = settle_reverb(out[:secs(length)], reverb_mix)
    return fade_out_end(out, 0.15)


def se_done():
    """An event done: two bell notes, a fourth apart, quick and friendly."""
    return chime([(0.0, 81, 0.8), (0.09, 86, 1.0)], BELL, 0.75, 0.35)


def se_get_item():
    """An item received: a rising sparkle of four bell notes."""
    return chime([(0.0, 79, 0.7), (0.07, 84, 0.75), (0.14, 88, 0.85), (0.21, 91, 1.0), (0.21, 79, 0.35)],
                 BELL, 1.1, 0.4)


def se_game_clear():
    """The way out: a warm arpeggio up to a held major chord with a bell on top."""
    out = [0.0] * secs(3.4)
    for start, midi, gain in [(0.0, 60, 0.55), (0.12, 64, 0.55), (0.24, 67, 0.6), (0.36, 72, 0.7),
                              (0.48, 76, 0.75), (0.60, 79, 0.8)]:
        add_at(out, note(PIANO, midi, 0.0), secs(start), gain)
    for midi in (48, 55, 60, 64, 67):
        add_at(out, note(PAD, midi, 2.0), secs(0.6), 0.30)
    add_at(out, note(BELL, 84, 0.0), secs(0.72), 0.9)
    add_at(out, note(BELL, 91, 0.0), secs(0.80), 0.5)
    out = settle_reverb(out[:secs(3.4)], 0.5)
    return fade_out_end(out, 0.6)


def se_door():
    """A sliding door or a cabinet door: a wooden rumble along its rail, then
    the soft knock of it reaching its stop."""
    n = secs(0.75)
    rumble = band_pass(Noise(11).samples(n), 420.0, 1.4)
    rumble = one_pole(rumble, 1600.0)
    wobble = [1.0 + 0.35 * math.sin(2 * math.pi * 23.0 * i / RATE) for i in range(n)]
    slide = multiply(multiply(rumble, wobble),
                     envelope(n, [(0, 0.0), (0.06, 0.7), (0.30, 1.0), (0.52, 0.8), (0.56, 0.0)]))
    knock = [0.0] * n
    start = secs(0.55)
    body = list(map(operator.add, partial(150.0, 1.0, 0.05, n - start), partial(310.0, 0.5, 0.03, n - start)))
    thump = multiply(one_pole(Noise(13).samples(n - start), 900.0),
                     envelope(n - start, [(0, 1.0), (0.02, 0.0)]))
    for i in range(n - start):
        knock[start + i] = body[i] + 2.5 * thump[i]
    knock = multiply(knock, envelope(n, [(0, 0.0), (0.55, 0.0), (0.553, 1.0), (0.75, 1.0)]))
    out = [3.0 * s + 0.55 * k for s, k in zip(slide, knock)]
    return fade_out_end(settle_reverb(out, 0.25), 0.08)


def se_switch():
    """A wall light switch: the rocker's click and, just after, its latch."""
    n = secs(0.12)
    out = [0.0] * n
    for at, gain, pitch, seed in ((0.0, 1.0, 2300.0, 17), (0.028, 0.55, 3100.0, 19)):
        start = secs(at)
        m = n - start
        tick = list(map(operator.add, partial(pitch, 1.0, 0.006, m), partial(pitch * 2.3, 0.4, 0.003, m)))
        snap = multiply(band_pass(Noise(seed).samples(m), 5000.0, 1.5), envelope(m, [(0, 1.0), (0.004, 0.0)]))
        for i in range(m):
            out[start + i] += gain * (tick[i] + 1.2 * snap[i])
    out = multiply(out, envelope(n, [(0, 0.0), (0.001, 1.0), (0.12, 1.0)]))
    return fade_out_end(out, 0.03)


# --- 5. music --------------------------------------------------------------------

def arrange(loop, bars, melody, bass_gain, pad_gain, arp_gain, arp_voice, melody_voice, melody_gain, arp_pattern):
    """Fills `loop`: `bars` is one list per bar of (beat, beats, chord, bass
    root) and `melody` one list per bar of (beat, midi, beats)."""
    for bar, chords in enumerate(bars):
        for beat, beats, chord, root in chords:
            for midi in chord:
                loop.play(PAD, midi, bar, beat, beats, pad_gain)
            loop.play(BASS, root, bar, beat, min(beats, 2) - 0.1, bass_gain)
            if beats >= 4:
                loop.play(BASS, root + 7 if root + 7 <= 47 else root - 5, bar, beat + 2, 1.9, bass_gain * 0.8)
            tones = sorted(chord) + [chord[0] + 12, chord[1] + 12]
            steps = int(beats * 2)
            for k in range(steps):
                index = arp_pattern[k % len(arp_pattern)]
                accent = 1.0 if k % 4 == 0 else 0.75
                loop.play(arp_voice, tones[index], bar, beat + k * 0.5, 0.5, arp_gain * accent)
    for bar, notes in enumerate(melody):
        for beat, midi, beats in notes:
            loop.play(melody_voice, midi, bar, beat, beats, melody_gain)


# Chords as voicings (MIDI), roots of the bass in the second octave.
FMAJ7, EM7, A7, DM7 = [53, 57, 60, 64], [52, 55, 59, 62], [52, 55, 57, 61], [53, 57, 60, 62]
CM7, F7, BBMAJ7, AM7 = [51, 55, 58, 60], [51, 53, 57, 60], [53, 57, 58, 62], [52, 55, 57, 60]
D7, GM7, C7SUS4, C7 = [54, 57, 60, 62], [53, 55, 58, 62], [53, 55, 58, 60], [52, 55, 58, 60]
F2, E2, A2, D2, C2, BB2, G2 = 41, 40, 45, 38, 36, 46, 43


def bgm_main():
    """The rooms: 12 bars in F at 84 beats a minute, an electric piano's broken
    chords over a soft pad and bass, a music-box tune over them."""
    loop = Loop(84, 12)
    whole = lambda chord, root: [(0, 4, chord, root)]  # noqa: E731
    halves = lambda a, ra, b, rb: [(0, 2, a, ra), (2, 2, b, rb)]  # noqa: E731
    bars = [whole(FMAJ7, F2), halves(EM7, E2, A7, A2), whole(DM7, D2), halves(CM7, C2, F7, F2),
            whole(BBMAJ7, BB2), halves(AM7, A2, D7, D2), whole(GM7, G2), halves(C7SUS4, C2, C7, C2),
            whole(DM7, D2), whole(BBMAJ7, BB2), halves(GM7, G2, AM7, A2), halves(BBMAJ7, BB2, C7SUS4, C2)]
    melody = [
        [(0, 72, 1.5), (1.5, 69, 0.5), (2, 72, 1), (3, 76, 1)],
        [(0, 74, 1.5), (1.5, 72, 0.5), (2, 73, 2)],
        [(0, 74, 1), (1, 77, 1), (2, 81, 1.5), (3.5, 79, 0.5)],
        [(0, 79, 1), (1, 75, 1), (2, 77, 1), (3, 75, 1)],
        [(0, 74, 3), (3, 72, 0.5), (3.5, 74, 0.5)],
        [(0, 76, 1.5), (1.5, 72, 0.5), (2, 78, 2)],
        [(0, 79, 1), (1, 77, 1), (2, 74, 1), (3, 70, 1)],
        [(0, 72, 2), (2, 70, 1), (3, 67, 1)],
        [(0, 69, 1), (1, 72, 1), (2, 77, 2)],
        [(0, 74, 1), (1, 77, 1), (2, 81, 2)],
        [(0, 79, 1.5), (1.5, 77, 0.5), (2, 76, 2)],
        [(0, 74, 1), (1, 72, 1), (2, 70, 1), (3, 67, 1)],
    ]
    arrange(loop, bars, melody, bass_gain=0.55, pad_gain=0.16, arp_gain=0.20, arp_voice=PIANO,
            melody_voice=BELL, melody_gain=0.55, arp_pattern=[0, 2, 1, 3, 2, 4, 3, 1])
    return reverb(loop.buffer, 1.0)


CMAJ7, AM7_C, FMAJ7_C, G7SUS4, G7 = [55, 59, 60, 64], [55, 57, 60, 64], [53, 57, 60, 64], [53, 55, 60, 62], [53, 55, 59, 62]
EM7_C, DM7_C = [52, 55, 59, 62], [53, 57, 60, 62]
C3, A2_, F2_, G2_, E2_, D2_ = 36, 45, 41, 43, 40, 38


def bgm_title():
    """The title: 8 slow bars in C at 72 beats a minute, a music box over a
    pad, with the piano picking out the chords a beat at a time."""
    loop = Loop(72, 8)
    whole = lambda chord, root: [(0, 4, chord, root)]  # noqa: E731
    bars = [whole(CMAJ7, C3), whole(AM7_C, A2_), whole(FMAJ7_C, F2_), [(0, 2, G7SUS4, G2_), (2, 2, G7, G2_)],
            whole(EM7_C, E2_), whole(AM7_C, A2_), whole(DM7_C, D2_), whole(G7SUS4, G2_)]
    melody = [
        [(0, 79, 1), (1, 76, 1), (2, 79, 1), (3, 84, 1)],
        [(0, 83, 2), (2, 81, 1), (3, 76, 1)],
        [(0, 77, 1), (1, 81, 1), (2, 84, 1), (3, 88, 1)],
        [(0, 86, 2), (2, 84, 1), (3, 83, 1)],
        [(0, 79, 1.5), (1.5, 83, 0.5), (2, 86, 2)],
        [(0, 84, 1), (1, 81, 1), (2, 76, 2)],
        [(0, 77, 1), (1, 81, 1), (2, 84, 1), (3, 81, 1)],
        [(0, 79, 3), (3, 74, 1)],
    ]
    arrange(loop, bars, melody, bass_gain=0.45, pad_gain=0.18, arp_gain=0.16, arp_voice=PIANO,
            melody_voice=BELL, melody_gain=0.60, arp_pattern=[0, 3, 2, 3, 1, 3, 2, 3])
    return reverb(loop.buffer, 1.2)


# --- 6. command line ---------------------------------------------------------------

SOUNDS = {
    "riddle_tap": (riddle_tap, EFFECT_PEAK * 0.5),  # dials are turned fast: ticks overlap
    "se_select": (se_select, EFFECT_PEAK * 0.8),
    "se_done": (se_done, EFFECT_PEAK),
    "se_get_item": (se_get_item, EFFECT_PEAK),
    "se_game_clear": (se_game_clear, EFFECT_PEAK),
    "se_door": (se_door, EFFECT_PEAK),
    "se_switch": (se_switch, EFFECT_PEAK * 0.8),
    "bgm_title": (bgm_title, MUSIC_PEAK),
    "bgm_main": (bgm_main, MUSIC_PEAK),
}


def main(names):
    unknown = [n for n in names if n not in SOUNDS]
    if unknown:
        sys.exit("unknown sound(s): " + ", ".join(unknown) + "; known: " + ", ".join(SOUNDS))
    for name in names or SOUNDS:
        make, peak = SOUNDS[name]
        if name.startswith("bgm_"):
            write_wav(name, upsample_loop(make()), peak, LOOP_RATE)
        else:
            write_wav(name, make(), peak)


if __name__ == "__main__":
    main(sys.argv[1:])
