/* A bare SDL program that opens a window of the given size and presents frames until it
 * is stopped: what the memory bench holds the game against. */
#include <SDL.h>
#include <stdlib.h>

int main(int argc, char** argv) {
    const int w = argc > 2 ? atoi(argv[1]) : 1080, h = argc > 2 ? atoi(argv[2]) : 1920;
    if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
    SDL_Window* window = SDL_CreateWindow("bare", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h,
                                          SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    SDL_Renderer* r = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC) : NULL;
    if (!r) return 1;
    for (int frame = 0;; ++frame) {
        SDL_Event e;
        while (SDL_PollEvent(&e))
            if (e.type == SDL_QUIT) return 0;
        SDL_SetRenderDrawColor(r, 245, 242, 237, 255);
        SDL_RenderClear(r);
        SDL_SetRenderDrawColor(r, (Uint8)(frame & 255), 120, 160, 255);
        SDL_Rect box = {frame % (w - 100), h / 2, 100, 100};
        SDL_RenderFillRect(r, &box);
        SDL_RenderPresent(r);
    }
}
