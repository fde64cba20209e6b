#version 330 core
// Plain fills and lines: the corner colour alone. It is what ui.frag gives where a shape samples
// the font atlas's white texel, without the texture lookup.
in vec2 vUV;
in vec4 vColor;
out vec4 frag;
void main() { frag = vColor; }
