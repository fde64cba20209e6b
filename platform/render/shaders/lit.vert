#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uViewProj, uLightVP;
uniform mat3 uNormalMat;
uniform vec2 uTexOffset, uTexScale;
out vec3 vWorld; out vec3 vNormal; out vec2 vUV; out vec4 vColor; out vec4 vLight;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMat * aNormal);
    vUV = aUV * uTexScale + uTexOffset;
    vColor = aColor;
    vLight = uLightVP * w;
    gl_Position = uViewProj * w;
}
