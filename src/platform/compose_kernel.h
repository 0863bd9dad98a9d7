// compose_kernel.h -- the loop behind compose_row, written once over a set of vector operations.
// Each file that includes it builds it for one instruction set, and includes it (after
// compose_row.h) inside an unnamed namespace of its own: functions built for a wider set must
// never be shared with files built without it.
#pragma once

// x / 255 rounded down, exact for x up to 255 * 255, on two 16-bit lanes at once.
inline uint32_t composeDiv255(uint32_t x) {
    return ((x + 0x00010001u + ((x >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
}

// One pixel: tint, then weigh by alpha (its own, times fade) as d + (s - d) * w / 256, where a
// full alpha weighs 256 so that solid pixels come through unchanged.
inline uint32_t composePixel(uint32_t s, uint32_t d, const Compose& c) {
    uint32_t a = c.useAlpha ? s >> 24 : 255u;
    if (c.fade < 255) a = a * (uint32_t)c.fade / 255;
    const uint32_t w = a + ((a + 1) >> 8), k = 256 - w;
    const uint32_t tint[3] = {(uint32_t)c.rgb & 255, ((uint32_t)c.rgb >> 8) & 255,
                              ((uint32_t)c.rgb >> 16) & 255};
    uint32_t out = 0xff000000u;
    for (int i = 0; i < 3; ++i) {
        uint32_t sc = composeDiv255(((s >> (8 * i)) & 255) * tint[i]);
        uint32_t dc = (d >> (8 * i)) & 255;
        out |= ((dc * k + sc * w) >> 8) << (8 * i);
    }
    return out;
}

template <class V, bool kAlpha, bool kFade, bool kTint, bool kOver>
void composeRowAs(const uint32_t* in, uint32_t* out, int n, const Compose& c) {
    using R = typename V::R;
    const R zero = V::zero(), alphaMask = V::set32(0xff000000u);
    const R under = V::set32(c.under | 0xff000000u);
    const R one = V::set16(1), full = V::set16(256), fade = V::set16(c.fade);
    const R tint = V::pixel16(255, (c.rgb >> 16) & 255, (c.rgb >> 8) & 255, c.rgb & 255);
    // Without the picture's alpha every pixel weighs the same: worked out once.
    const int fixedA = kFade ? c.fade : 255;
    const R fixedW = V::set16(fixedA + ((fixedA + 1) >> 8));
    const R fixedK = V::sub16(full, fixedW);
    // x / 255 for x up to 255 * 255, rounded down, on 16-bit lanes.
    auto div255 = [&](R v) { return V::shr8(V::add16(V::add16(v, one), V::shr8(v))); };
    auto tinted = [&](R s) { return kTint ? div255(V::mul16(s, tint)) : s; };
    auto half = [&](R s, R d) {
        s = tinted(s);
        R w = fixedW, k = fixedK;
        if (kAlpha) {
            R a = V::alpha16(s);
            if (kFade) a = div255(V::mul16(a, fade));
            w = V::add16(a, V::shr8(V::add16(a, one)));
            k = V::sub16(full, w);
        }
        return V::shr8(V::add16(V::mul16(d, k), V::mul16(s, w)));
    };
    int x = 0;
    for (; x + V::kPixels <= n; x += V::kPixels) {
        R s = V::load(in + x);
        if (kAlpha && !kFade) {
            // Wholly clear or wholly solid runs are common in backgrounds: no blending there.
            R a = V::and_(s, alphaMask);
            if (V::allEqual32(a, zero)) {
                if (kOver) V::store(out + x, under);
                continue;
            }
            if (V::allEqual32(a, alphaMask)) {
                if (kTint)
                    s = V::or_(V::pack16(tinted(V::lo8(s, zero)), tinted(V::hi8(s, zero))),
                               alphaMask);
                V::store(out + x, s);
                continue;
            }
        }
        R d = kOver ? under : V::load(out + x);
        R lo = half(V::lo8(s, zero), V::lo8(d, zero));
        R hi = half(V::hi8(s, zero), V::hi8(d, zero));
        V::store(out + x, V::or_(V::pack16(lo, hi), alphaMask));
    }
    for (; x < n; ++x) out[x] = composePixel(in[x], kOver ? c.under : out[x], c);
}

// The sixteen loops, indexed as composeRowIndex gives.
template <class V>
struct ComposeRows {
    static constexpr ComposeRow rows[16] = {
        composeRowAs<V, false, false, false, false>, composeRowAs<V, false, false, true, false>,
        composeRowAs<V, false, true, false, false>,  composeRowAs<V, false, true, true, false>,
        composeRowAs<V, true, false, false, false>,  composeRowAs<V, true, false, true, false>,
        composeRowAs<V, true, true, false, false>,   composeRowAs<V, true, true, true, false>,
        composeRowAs<V, false, false, false, true>,  composeRowAs<V, false, false, true, true>,
        composeRowAs<V, false, true, false, true>,   composeRowAs<V, false, true, true, true>,
        composeRowAs<V, true, false, false, true>,   composeRowAs<V, true, false, true, true>,
        composeRowAs<V, true, true, false, true>,    composeRowAs<V, true, true, true, true>};
};

inline int composeRowIndex(const Compose& c) {
    return (c.overColour ? 8 : 0) | (c.useAlpha ? 4 : 0) | (c.fade < 255 ? 2 : 0) |
           (c.rgb != 0xffffff ? 1 : 0);
}
