/* SPDX-License-Identifier: MIT */
/* A DLL of nothing but the toolchain's start-up code and one routine: what
 * it imports, libzu.dll imports without calling it. */
__declspec(dllexport) int zu_abi_empty(void);

int zu_abi_empty(void)
{
    return 0;
}
