/* SPDX-License-Identifier: MIT */
/* A C program built against an installed zu through pkg-config. */
#include <zu.h>

/* Included a second time: the guard makes it a no-op. */
#include <zu.h>

#include <stdio.h>
#include <stdlib.h>

int main(void)
{
    char *trimmed = zu_strtrim(" \t zu \n");
    char **pieces = zu_strsplit("a,b,,c", ',');
    int ok = trimmed != NULL && zu_strcmp(trimmed, "zu") == 0 && pieces != NULL &&
             zu_strcmp(pieces[2], "c") == 0 && pieces[3] == NULL && zu_strlen(NULL) == 0;
    for (char **piece = pieces; piece != NULL && *piece != NULL; ++piece)
        free(*piece);
    free(pieces);
    free(trimmed);
    puts(ok ? "zu from C: ok" : "zu from C: wrong results");
    return ok ? 0 : 1;
}
