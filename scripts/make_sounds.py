#!/usr/bin/env python3
"""Writes the board's two sounds (assets/audio/*.wav): short sine chimes made
here, so that no third-party sound file ships with the terminal."""
import math
import os
import struct
import wave

RATE = 22050


def chime(notes, gap=0.02, volume=0.45):
    """notes: (frequency in Hz, seconds) pairs, each with a soft attack and decay."""
    samples = []
    for freq, seconds in notes:
        count = int(RATE * seconds)
        for i in range(count):
            t = i / RATE
            attack = min(1.0, t / 0.01)
            decay = math.exp(-4.0 * t / seconds)
            tone = math.sin(2 * math.pi * freq * t) + 0.3 * math.sin(4 * math.pi * freq * t)
            samples.append(volume * attack * decay * tone / 1.3)
        samples.extend([0.0] * int(RATE * gap))
    return samples


def write(path, samples):
    with wave.open(path, "wb") as out:
        out.setnchannels(1)
        out.setsampwidth(2)
        out.setframerate(RATE)
        out.writeframes(b"".join(struct.pack("<h", int(max(-1.0, min(1.0, s)) * 32767)) for s in samples))


def main():
    folder = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets", "audio")
    os.makedirs(folder, exist_ok=True)
    # Looped while new orders wait: two falling notes, then a rest before the loop starts over.
    write(os.path.join(folder, "notification_sound.wav"),
          chime([(880.0, 0.35), (659.25, 0.45)]) + [0.0] * int(RATE * 0.8))
    # Once per order created on another device: three rising notes.
    write(os.path.join(folder, "new_order_sound.wav"), chime([(523.25, 0.12), (659.25, 0.12), (783.99, 0.3)]))


if __name__ == "__main__":
    main()
