#version 330 core
in vec2 vCorner; in vec4 vColor; in vec3 vWorld;
uniform vec3 uLight; uniform int uFogOn; uniform vec3 uFogColor; uniform vec2 uFog; uniform vec3 uCamPos;
out vec4 frag;
void main() {
    float r = length(vCorner) * 2.0;
    if (r > 1.0) discard;
    vec3 c = vColor.rgb * uLight;
    if (uFogOn != 0) c = mix(c, uFogColor, clamp((length(uCamPos - vWorld) - uFog.x) / max(uFog.y - uFog.x, 1e-3), 0.0, 1.0));
    frag = vec4(c, vColor.a * (1.0 - r * r));
}
