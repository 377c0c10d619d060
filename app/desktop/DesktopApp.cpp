// Desktop front-end (SDL2 + OpenGL 3.3 + ImGui).
