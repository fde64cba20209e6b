#version 330 core
in vec2 vUV; uniform sampler2D uTex; out vec4 frag;
void main() { frag = texture(uTex, vUV); }
