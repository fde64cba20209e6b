#version 330 core
// Colours arrive in linear light (the renderer converts each material's constants once); only
// per-vertex colours and textures are converted here, a texture only when there is one. The colour
// curve is a square (linear = colour^2, out = sqrt(linear)): within a few per cent of the display's
// 2.2 curve and far cheaper per pixel for a software rasteriser than a power.
in vec3 vWorld; in vec3 vNormal; in vec2 vUV; in vec4 vColor; in vec3 vLight;
uniform vec4 uColor; uniform vec3 uEmissive; uniform sampler2D uTex; uniform int uTextured; uniform int uUnlit;
uniform float uSmooth;
uniform int uHasSun; uniform vec3 uSunDir; uniform vec3 uSunColor;
uniform sampler2DShadow uShadow; uniform int uShadowOn; uniform int uReceive;
uniform vec3 uAmbSky; uniform vec3 uAmbGround; uniform vec3 uCamPos;
uniform int uFogOn; uniform vec3 uFogColor; uniform vec2 uFog;
uniform int uLightCount; uniform vec4 uLightPos[8]; uniform vec4 uLightColor[8]; uniform vec4 uLightDir[8];
out vec4 frag;
float shadowAt() {
    if (uShadowOn == 0 || uReceive == 0) return 1.0;
    vec3 p = vLight;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    // One filtered compare: the sampler blends the four nearest texels' results, a soft edge one
    // texel wide.
    return texture(uShadow, vec3(p.xy, p.z - 0.0005));
}
void main() {
    vec4 base = uColor * vColor;
    if (uTextured != 0) {
        vec4 tex = texture(uTex, vUV);
        base *= vec4(tex.rgb * tex.rgb, tex.a);
    }
    vec3 albedo = base.rgb;
    vec3 color;
    if (uUnlit != 0) {
        color = albedo;
    } else {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCamPos - vWorld);
        float shininess = mix(8.0, 96.0, uSmooth);
        color = albedo * mix(uAmbGround, uAmbSky, n.y * 0.5 + 0.5);
        if (uHasSun != 0) {
            vec3 l = -uSunDir;
            float d = dot(n, l);
            if (d > 0.0) {
                vec3 h = normalize(l + v);
                float specular = pow(max(dot(n, h), 0.0), shininess) * uSmooth * 0.5;
                color += (albedo * d + vec3(specular)) * uSunColor * shadowAt();
            }
        }
        for (int i = 0; i < uLightCount; ++i) {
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
            float specular = pow(max(dot(n, h), 0.0), shininess) * uSmooth * 0.5;
            color += (albedo * d + vec3(specular) * step(0.0, d)) * uLightColor[i].rgb * att;
        }
    }
    color += uEmissive;
    if (uFogOn != 0) {
        float f = clamp((length(uCamPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color = mix(color, uFogColor, f);
    }
    frag = vec4(sqrt(color), base.a);
}
