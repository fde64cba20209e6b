#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uViewProj, uLightVP;
uniform mat3 uNormalMat;
uniform vec2 uTexOffset, uTexScale;
uniform float uShadowNormalOffset;
out vec3 vWorld; out vec3 vNormal; out vec2 vUV; out vec4 vColor; out vec3 vLight;
invariant gl_Position;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vWorld = w.xyz;
    vNormal = normalize(uNormalMat * aNormal);
    vUV = aUV * uTexScale + uTexOffset;
    vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
    // The shadow map is looked up a little off the surface along its normal, so a lit face does
    // not shadow itself (acne) where the map's texels are coarser than the face's slope.
    vLight = (uLightVP * vec4(w.xyz + vNormal * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
    gl_Position = uViewProj * w;
}
