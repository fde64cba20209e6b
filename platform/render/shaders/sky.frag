#version 330 core
in vec2 vNdc;
uniform mat4 uInvViewProj; uniform vec3 uSky; uniform vec3 uHorizon; uniform vec3 uGround;
uniform vec3 uSunDir; uniform vec3 uSunColor; uniform int uHasSun;
out vec4 frag;
void main() {
    vec4 a = uInvViewProj * vec4(vNdc, -1.0, 1.0);
    vec4 b = uInvViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 d = normalize(b.xyz / b.w - a.xyz / a.w);
    // Below the horizon the sky is the distant, fogged ground: the horizon colour, turning to the
    // ground colour only well below it, so the edge of the world melts into the haze.
    vec3 c = d.y >= 0.0 ? mix(uHorizon, uSky, pow(d.y, 0.6)) : mix(uHorizon, uGround, smoothstep(0.05, 0.6, -d.y));
    if (uHasSun != 0) {
        float s = max(dot(d, -uSunDir), 0.0);
        c += uSunColor * (pow(s, 900.0) * 1.5 + pow(s, 12.0) * 0.12);
    }
    frag = vec4(c, 1.0);
}
