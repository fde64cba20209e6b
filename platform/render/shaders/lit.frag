#version 330 core
in vec3 vWorld; in vec3 vNormal; in vec2 vUV; in vec4 vColor; in vec4 vLight;
uniform vec4 uColor; uniform vec3 uEmissive; uniform sampler2D uTex; uniform int uUnlit; uniform float uSmooth;
uniform int uHasSun; uniform vec3 uSunDir; uniform vec3 uSunColor;
uniform sampler2DShadow uShadow; uniform int uShadowOn; uniform int uReceive; uniform float uShadowTexel;
uniform vec3 uAmbSky; uniform vec3 uAmbGround; uniform vec3 uCamPos;
uniform int uFogOn; uniform vec3 uFogColor; uniform vec2 uFog;
uniform int uLightCount; uniform vec4 uLightPos[8]; uniform vec4 uLightColor[8]; uniform vec4 uLightDir[8];
out vec4 frag;
vec3 lin(vec3 c) { return pow(max(c, vec3(0.0)), vec3(2.2)); }
float shadowAt(vec3 n) {
    if (uShadowOn == 0 || uReceive == 0) return 1.0;
    vec3 p = vLight.xyz / vLight.w * 0.5 + 0.5;
    if (p.x < 0.0 || p.x > 1.0 || p.y < 0.0 || p.y > 1.0 || p.z > 1.0) return 1.0;
    float bias = 0.0008 + 0.0025 * (1.0 - clamp(dot(n, -uSunDir), 0.0, 1.0));
    float s = 0.0;
    for (int x = -1; x <= 1; ++x)
        for (int y = -1; y <= 1; ++y)
            s += texture(uShadow, vec3(p.xy + vec2(x, y) * uShadowTexel, p.z - bias));
    return s / 9.0;
}
void main() {
    vec4 tex = texture(uTex, vUV);
    vec4 base = uColor * vColor * tex;
    vec3 albedo = lin(base.rgb);
    vec3 color;
    if (uUnlit != 0) {
        color = albedo;
    } else {
        vec3 n = normalize(vNormal);
        vec3 v = normalize(uCamPos - vWorld);
        float shininess = mix(8.0, 96.0, uSmooth);
        vec3 amb = mix(lin(uAmbGround), lin(uAmbSky), n.y * 0.5 + 0.5);
        color = albedo * amb;
        if (uHasSun != 0) {
            vec3 l = -uSunDir;
            float d = max(dot(n, l), 0.0);
            float sh = shadowAt(n);
            vec3 h = normalize(l + v);
            float specular = pow(max(dot(n, h), 0.0), shininess) * uSmooth * 0.5;
            color += (albedo * d + vec3(specular) * step(0.0, d)) * lin(uSunColor) * sh;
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
    color += lin(uEmissive);
    if (uFogOn != 0) {
        float f = clamp((length(uCamPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0);
        color = mix(color, lin(uFogColor), f);
    }
    frag = vec4(pow(color, vec3(1.0 / 2.2)), base.a);
}
