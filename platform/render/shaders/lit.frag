#version 330 core
// The lit surface, built in variants: the renderer defines the features a draw needs (TEXTURED,
// UNLIT, SUN, SPECULAR, SHADOWS, LIGHTS, FOG) and compiles one program per combination in use. A
// software rasteriser runs both sides of a branch for every pixel, so a feature switched by a
// uniform would cost its full price even where it is off; left out at compile time it costs nothing.
//
// Colours arrive in linear light (the renderer converts each material's constants once); only
// per-vertex colours and textures are converted here. The colour curve is a square (linear =
// colour^2, out = sqrt(linear)): within a few per cent of the display's 2.2 curve and far cheaper per
// pixel for a software rasteriser than a power.
in vec4 vColor;
uniform vec4 uColor; uniform vec3 uEmissive;
#ifndef UNLIT
in vec3 vNormal;
uniform vec3 uAmbSky; uniform vec3 uAmbGround;
#endif
#if defined(SPECULAR) || defined(LIGHTS) || defined(FOG) || defined(WATER)
in vec3 vWorld;
uniform vec3 uCamPos;
#endif
#if defined(SPECULAR) || defined(LIGHTS)
uniform float uSmooth;
#endif
#ifdef TEXTURED
in vec2 vUV;
uniform sampler2D uTex;
#endif
#ifdef SUN
uniform vec3 uSunDir; uniform vec3 uSunColor;
#endif
#ifdef SHADOWS
in vec3 vLight;
uniform sampler2DShadow uShadow;
#endif
#ifdef LIGHTS
// The local lights that reach this draw (the renderer picks them per draw). Their number,
// LIGHT_COUNT, is part of the variant: a loop of known length is unrolled, where one bounded by a
// uniform pays for its loop control on every pixel.
uniform vec4 uLightPos[8]; uniform vec4 uLightColor[8]; uniform vec4 uLightDir[8];
#endif
#ifdef FOG
uniform vec3 uFogColor; uniform vec2 uFog;
#endif
#ifdef WATER
uniform float uTime;
#endif
out vec4 frag;

#if defined(SPECULAR) || defined(LIGHTS)
// A highlight's falloff, cosine^shininess, as (1 - (1 - cosine) * shininess / 8)^8: the same peak and
// width for the shininess used here (8 to 96), at three multiplies where a power costs a logarithm and
// an exponential per pixel.
float Highlight(float cosine, float shininess) {
    float x = max(1.0 - (1.0 - max(cosine, 0.0)) * shininess * 0.125, 0.0);
    x *= x;
    x *= x;
    return x * x;
}
#endif

#ifdef SHADOWS
float shadowAt() {
    vec3 p = vLight;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // One filtered compare: the sampler blends the four nearest texels' results, a soft edge one
    // texel wide.
    return texture(uShadow, vec3(p.xy, p.z - 0.0005));
}
#endif

void main() {
    vec4 base = uColor * vColor;
#ifdef TEXTURED
    vec4 tex = texture(uTex, vUV);
    base *= vec4(tex.rgb * tex.rgb, tex.a);
#endif
    vec3 albedo = base.rgb;
#ifdef UNLIT
    vec3 color = albedo;
#else
    vec3 n = normalize(vNormal);
#ifdef WATER
    // Long, low swells crossing at three angles tilt the normal a little, slowly: the sun's highlight
    // breaks into glints that drift, and the surface is lighter on the swells' sides facing the sky.
    {
        vec2 p = vWorld.xz;
        float t = uTime;
        vec2 slope = 0.05 * cos(dot(p, vec2(0.21, 0.07)) + t * 0.9) * vec2(0.21, 0.07) / 0.22
                   + 0.04 * cos(dot(p, vec2(-0.09, 0.26)) + t * 1.2) * vec2(-0.09, 0.26) / 0.28
                   + 0.03 * cos(dot(p, vec2(0.5, -0.38)) + t * 1.7) * vec2(0.5, -0.38) / 0.63;
        n = normalize(n + vec3(slope.x, 0.0, slope.y) * 2.2);
        albedo *= 1.0 + 1.6 * (slope.x + slope.y);
    }
#endif
    vec3 color = albedo * mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
#if defined(SPECULAR) || defined(LIGHTS)
    vec3 v = normalize(uCamPos - vWorld);
    float shininess = mix(8.0, 96.0, uSmooth);
#endif
#ifdef SUN
    {
        vec3 l = -uSunDir;
        float d = dot(n, l);
        if (d > 0.0) {
            vec3 lit = albedo * d;
#ifdef SPECULAR
            vec3 h = normalize(l + v);
            lit += vec3(Highlight(dot(n, h), shininess) * uSmooth * 0.5);
#endif
#ifdef SHADOWS
            lit *= shadowAt();
#endif
            color += lit * uSunColor;
        }
    }
#endif
#ifdef LIGHTS
    for (int i = 0; i < LIGHT_COUNT; ++i) {
        vec3 tl = uLightPos[i].xyz - vWorld;
        float dist = length(tl);
        vec3 l = tl / max(dist, 1e-4);
        float range = uLightPos[i].w;
        float att = clamp(1.0 - dist / range, 0.0, 1.0);
        att *= att;
        if (uLightColor[i].w > 1.5) {  // spot
            float c = dot(-l, uLightDir[i].xyz);
            att *= smoothstep(uLightDir[i].w, uLightDir[i].w + 0.05, c);
        }
        float d = max(dot(n, l), 0.0);
        vec3 h = normalize(l + v);
        float specular = Highlight(dot(n, h), shininess) * uSmooth * 0.5;
        color += (albedo * d + vec3(specular) * step(0.0, d)) * uLightColor[i].rgb * att;
    }
#endif
#endif
    color += uEmissive;
#ifdef FOG
    float f = clamp((length(uCamPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
    color = mix(color, uFogColor, f);
#endif
    frag = vec4(sqrt(color), base.a);
}
