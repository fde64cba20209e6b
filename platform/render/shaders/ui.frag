#version 330 core
// Text and images: the corner colour times the texture (the font atlas or an image).
in vec2 vUV;
in vec4 vColor;
uniform sampler2D uTex;
out vec4 frag;
void main() { frag = vColor * texture(uTex, vUV); }
