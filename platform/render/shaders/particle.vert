#version 330 core
layout(location = 0) in vec3 aCentre;
layout(location = 1) in vec2 aCorner;
layout(location = 2) in vec4 aColor;
layout(location = 3) in float aSize;
uniform mat4 uView, uProj;
out vec2 vCorner; out vec4 vColor; out vec3 vWorld;
void main() {
    vec4 c = uView * vec4(aCentre, 1.0);
    c.xy += aCorner * aSize;
    vCorner = aCorner;
    vColor = aColor;
    vWorld = aCentre;
    gl_Position = uProj * c;
}
