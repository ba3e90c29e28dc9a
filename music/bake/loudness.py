"""EBU R128 loudness (ITU-R BS.1770-4) and true peak, for stereo float audio.

Filtering and oversampling are done in the frequency domain, which numpy
does quickly; the K-weighting filter's response is that of the standard's
two biquads, worked out for the sample rate at hand.
"""
import math

import numpy as np


def _biquad_response(b, a, n, rate):
    """The filter's gain at each of rfft's n//2+1 frequencies."""
    w = 2 * np.pi * np.fft.rfftfreq(n, 1.0 / rate) / rate
    z = np.exp(-1j * w)
    return (b[0] + b[1] * z + b[2] * z * z) / (a[0] + a[1] * z + a[2] * z * z)


def _k_weighting(n, rate):
    # The high shelf (the head's effect), then the high pass (RLB).
    f0, gain_db, q = 1681.974450955533, 3.999843853973347, 0.7071752369554196
    k = math.tan(math.pi * f0 / rate)
    vh = 10 ** (gain_db / 20)
    vb = vh ** 0.4996667741545416
    a0 = 1 + k / q + k * k
    shelf = _biquad_response(
        [(vh + vb * k / q + k * k) / a0, 2 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0],
        [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0], n, rate)
    f0, q = 38.13547087602444, 0.5003270373238773
    k = math.tan(math.pi * f0 / rate)
    a0 = 1 + k / q + k * k
    highpass = _biquad_response([1, -2, 1], [1, 2 * (k * k - 1) / a0, (1 - k / q + k * k) / a0], n, rate)
    return shelf * highpass


def _fast_length(n):
    """The least length at least n whose only factors are 2, 3 and 5."""
    best = 1 << max(0, (n - 1).bit_length())
    p5 = 1
    while p5 < best:
        p35 = p5
        while p35 < best:
            m = p35
            while m < n:
                m *= 2
            best = min(best, m)
            p35 *= 3
        p5 *= 5
    return best


def integrated(audio, rate):
    """Integrated loudness in LUFS of (frames, channels) audio."""
    frames = audio.shape[0]
    # Room for the filters' ringing, so none of it wraps round to the start.
    n = _fast_length(frames + rate)
    response = _k_weighting(n, rate)
    power = np.zeros(frames)
    for ch in range(audio.shape[1]):
        weighted = np.fft.irfft(np.fft.rfft(audio[:, ch], n) * response, n)[:frames]
        power += weighted * weighted
    # 400 ms blocks every 100 ms; each block's mean square, channels summed.
    step = rate // 10
    block = 4 * step
    if frames < block:
        return -math.inf
    sums = np.concatenate([[0.0], np.cumsum(power)])
    starts = np.arange(0, frames - block + 1, step)
    blocks = (sums[starts + block] - sums[starts]) / block
    blocks = blocks[blocks > 0]
    loud = -0.691 + 10 * np.log10(blocks)
    gated = blocks[loud > -70]
    if gated.size == 0:
        return -math.inf
    relative = -0.691 + 10 * math.log10(gated.mean()) - 10
    gated = gated[-0.691 + 10 * np.log10(gated) > relative]
    return -0.691 + 10 * math.log10(gated.mean())


def true_peak(audio, rate, oversample=4):
    """The highest sample of the audio upsampled four times, in dBTP."""
    peak = 0.0
    margin = 256
    segment = (1 << 16) - 2 * margin  # each piece a power of two long
    frames = audio.shape[0]
    for ch in range(audio.shape[1]):
        x = audio[:, ch].astype(np.float64)
        for start in range(0, frames, segment):
            lo = max(0, start - margin)
            hi = min(frames, start + segment + margin)
            piece = x[lo:hi]
            spectrum = np.fft.rfft(piece)
            up = np.fft.irfft(spectrum, len(piece) * oversample) * oversample
            inner = up[(start - lo) * oversample:(min(frames, start + segment) - lo) * oversample]
            peak = max(peak, float(np.abs(inner).max()))
    return 20 * math.log10(peak) if peak > 0 else -math.inf
