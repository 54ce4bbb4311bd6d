/* The least a program can do to show a first frame: open an SDL window, clear it and
 * present. The window bench times the game's start-up against this. */
#include <SDL.h>

int main(int argc, char** argv) {
    (void)argc;
    (void)argv;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* w = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 540, 960,
                                     SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = w ? SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!r) return 1;
    SDL_SetRenderDrawColor(r, 245, 242, 237, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
    /* Like the game's start-up bench run: the first frame counts, not the tear-down. */
    _Exit(0);
}
