#version 330 core
// Depth only: the shadow map, and the first pass that lays down the nearest surfaces so the lit
// pass shades each pixel once. The position is computed exactly as lit.vert computes it.
layout(location = 0) in vec3 aPos;
uniform mat4 uModel, uViewProj;
invariant gl_Position;
void main() {
    vec4 w = uModel * vec4(aPos, 1.0);
    gl_Position = uViewProj * w;
}
