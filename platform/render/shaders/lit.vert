#version 330 core
// Built in variants like lit.frag (the same feature names): a draw computes only what its fragment
// shader reads.
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUV;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel, uViewProj;
out vec4 vColor;
#ifndef UNLIT
uniform mat3 uNormalMat;
out vec3 vNormal;
#endif
#if defined(SPECULAR) || defined(LIGHTS) || defined(FOG) || defined(WATER)
out vec3 vWorld;
#endif
#ifdef TEXTURED
uniform vec2 uTexOffset, uTexScale;
out vec2 vUV;
#endif
#ifdef SHADOWS
uniform mat4 uLightVP;
uniform float uShadowNormalOffset;
out vec3 vLight;
#endif
invariant gl_Position;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    vColor = vec4(aColor.rgb * aColor.rgb, aColor.a);
#ifndef UNLIT
    vec3 n = normalize(uNormalMat * aNormal);
    vNormal = n;
#endif
#if defined(SPECULAR) || defined(LIGHTS) || defined(FOG) || defined(WATER)
    vWorld = w.xyz;
#endif
#ifdef TEXTURED
    vUV = aUV * uTexScale + uTexOffset;
#endif
#ifdef SHADOWS
    // The shadow map is looked up a little off the surface along its normal, so a lit face does
    // not shadow itself (acne) where the map's texels are coarser than the face's slope.
    vLight = (uLightVP * vec4(w.xyz + n * uShadowNormalOffset, 1.0)).xyz * 0.5 + 0.5;
#endif
    gl_Position = uViewProj * w;
}
