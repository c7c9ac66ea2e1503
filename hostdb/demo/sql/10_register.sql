-- Demo plant generator: the register (places, companies, lines, entities,
-- species, the SIF classification, products and the production set-up).
-- Fixed data: it does not depend on the seed, the period or the size.

-- Products, with the role each one plays in the plant. Ids differ from codes
-- on purpose (sequencial_produto vs codigo_produto, id_inspecao_federal vs
-- codigo_inspecao), so that a join on the wrong column shows.
CREATE TABLE demo.produto_ref (
    sequencial_produto  numeric PRIMARY KEY,
    codigo_produto      text,
    descricao           text,
    id_categoria_sif    numeric,
    codigo_inspecao     numeric,  -- null: no inspection; 99: a reference to no inspection row
    comestivel          numeric,
    codigo_linha        text,     -- sales line
    codigo_familia      numeric,  -- material family
    codigo_grupo        numeric,  -- material group within the family
    id_grupo            numeric,  -- production group
    tipo_classificacao  text,
    movimentacao_producao text,
    tipo_material       text,
    situacao            text,
    producao            integer[], -- production lines that make it
    vendido             boolean,
    exportado           boolean,
    recebido            boolean
);

-- k-th product of a production line (k from 1), for drawing a product per line.
CREATE TABLE demo.linha_produto (
    id_linha_producao  numeric,
    k                  integer,
    sequencial_produto numeric,
    PRIMARY KEY (id_linha_producao, k)
);

-- Production lines with their production order slot: one order table per
-- line and day, numbered 100000 + (day index + 10) * 20 + slot.
CREATE TABLE demo.linha_ref (
    id_linha_producao numeric PRIMARY KEY,
    codigo_empresa    numeric,
    descricao         text,
    tipo_processo     text,
    do_usuario        boolean,   -- linked to the application's login
    slot              integer,   -- production order slot (null: no production orders)
    id_familia        numeric    -- yield family of its order tables
);

CREATE FUNCTION demo.id_tabela_pcp(p_day integer, p_slot integer)
RETURNS bigint
LANGUAGE sql IMMUTABLE STRICT
AS $$ SELECT 100000 + (p_day + 10) * 20 + p_slot::bigint $$;

-- A person's name for entity n (fixed, not drawn).
CREATE FUNCTION demo.nome_pessoa(n integer)
RETURNS text
LANGUAGE sql IMMUTABLE STRICT
AS $$
    SELECT (ARRAY['JOSÉ', 'ANTÔNIO', 'MARIA', 'JOÃO', 'FRANCISCO', 'ANA', 'LUIZ', 'PAULO', 'CARLOS',
                  'MANOEL', 'PEDRO', 'FRANCISCA', 'MARCOS', 'RAIMUNDO', 'SEBASTIÃO', 'ANTÔNIA', 'JORGE'])[1 + n % 17]
        || ' ' ||
           (ARRAY['SILVA', 'SANTOS', 'OLIVEIRA', 'SOUZA', 'RODRIGUES', 'FERREIRA', 'ALVES', 'PEREIRA',
                  'LIMA', 'GOMES', 'COSTA', 'RIBEIRO', 'MARTINS', 'CARVALHO'])[1 + (n * 5) % 14]
$$;

CREATE FUNCTION demo.gen_register(c demo.cfg)
RETURNS void
LANGUAGE plpgsql
AS $$
BEGIN
    TRUNCATE demo.produto_ref, demo.linha_produto, demo.linha_ref;

    INSERT INTO kovra_fis.pais (id_pais, descricao, sigla) VALUES
        (1058, 'BRASIL', 'BRA'), (639, 'ARGENTINA', 'ARG'), (8451, 'URUGUAI', 'URY'),
        (5860, 'PARAGUAI', 'PRY'), (1600, 'CHINA', 'CHN'), (3514, 'HONG KONG', 'HKG'),
        (1589, 'CHILE', 'CHL'), (6769, 'RUSSIA, FEDERACAO DA', 'RUS'), (2402, 'EGITO', 'EGY'),
        (2496, 'ESTADOS UNIDOS', 'USA'), (531, 'ARABIA SAUDITA', 'SAU'), (3999, 'JAPAO', 'JPN'),
        (230, 'ALEMANHA', 'DEU'), (3867, 'ITALIA', 'ITA'), (2445, 'EMIRADOS ARABES UNIDOS', 'ARE'),
        (2674, 'FILIPINAS', 'PHL'), (8583, 'VIETNA', 'VNM');

    INSERT INTO kovra_mat.estado (uf, nome) VALUES
        ('AC', 'ACRE'), ('AL', 'ALAGOAS'), ('AP', 'AMAPÁ'), ('AM', 'AMAZONAS'),
        ('BA', 'BAHIA'), ('CE', 'CEARÁ'), ('DF', 'DISTRITO FEDERAL'), ('ES', 'ESPÍRITO SANTO'),
        ('GO', 'GOIÁS'), ('MA', 'MARANHÃO'), ('MT', 'MATO GROSSO'), ('MS', 'MATO GROSSO DO SUL'),
        ('MG', 'MINAS GERAIS'), ('PA', 'PARÁ'), ('PB', 'PARAÍBA'), ('PR', 'PARANÁ'),
        ('PE', 'PERNAMBUCO'), ('PI', 'PIAUÍ'), ('RJ', 'RIO DE JANEIRO'),
        ('RN', 'RIO GRANDE DO NORTE'), ('RS', 'RIO GRANDE DO SUL'), ('RO', 'RONDÔNIA'),
        ('RR', 'RORAIMA'), ('SC', 'SANTA CATARINA'), ('SP', 'SÃO PAULO'), ('SE', 'SERGIPE'),
        ('TO', 'TOCANTINS'), ('EX', 'EXTERIOR');

    -- Cities: the first twelve are cattle country (two farms each).
    CREATE TEMP TABLE demo_cidade (n integer, id_cidade numeric, descricao text, uf text, cep5 text)
        ON COMMIT DROP;
    INSERT INTO demo_cidade VALUES
        (1, 5103403, 'CUIABÁ', 'MT', '78040'), (2, 5107909, 'SINOP', 'MT', '78550'),
        (3, 5107602, 'RONDONÓPOLIS', 'MT', '78700'), (4, 5106257, 'NOVA XAVANTINA', 'MT', '78690'),
        (5, 5002704, 'CAMPO GRANDE', 'MS', '79002'), (6, 5003207, 'DOURADOS', 'MS', '79800'),
        (7, 5211909, 'JATAÍ', 'GO', '75800'), (8, 5218805, 'RIO VERDE', 'GO', '75900'),
        (9, 4104808, 'CASCAVEL', 'PR', '85800'), (10, 4204202, 'CHAPECÓ', 'SC', '89800'),
        (11, 4316907, 'SANTA MARIA', 'RS', '97010'), (12, 3170206, 'UBERLÂNDIA', 'MG', '38400'),
        (13, 5208707, 'GOIÂNIA', 'GO', '74000'), (14, 3550308, 'SÃO PAULO', 'SP', '01000'),
        (15, 3543402, 'RIBEIRÃO PRETO', 'SP', '14010'), (16, 3541406, 'PRESIDENTE PRUDENTE', 'SP', '19010'),
        (17, 4106902, 'CURITIBA', 'PR', '80010'), (18, 4108304, 'FOZ DO IGUAÇU', 'PR', '85851'),
        (19, 4209102, 'JOINVILLE', 'SC', '89201'), (20, 4208203, 'ITAJAÍ', 'SC', '88301'),
        (21, 4314902, 'PORTO ALEGRE', 'RS', '90010'), (22, 3106200, 'BELO HORIZONTE', 'MG', '30110'),
        (23, 3304557, 'RIO DE JANEIRO', 'RJ', '20010'), (24, 2927408, 'SALVADOR', 'BA', '40010'),
        (25, 2611606, 'RECIFE', 'PE', '50010'), (26, 1302603, 'MANAUS', 'AM', '69005'),
        (27, 1501402, 'BELÉM', 'PA', '66010'), (28, 5300108, 'BRASÍLIA', 'DF', '70040'),
        (29, 2304400, 'FORTALEZA', 'CE', '60010'), (30, 3205309, 'VITÓRIA', 'ES', '29010');

    INSERT INTO kovra_fin.cidade (id_cidade, descricao, uf)
    SELECT id_cidade, descricao, uf FROM demo_cidade;

    -- Two postal codes per city.
    INSERT INTO kovra_fin.cep (cep, codigo_cidade, logradouro)
    SELECT cep5 || lpad((k * 100 + 10)::text, 3, '0'), id_cidade,
           CASE WHEN n <= 12 THEN 'ZONA RURAL' ELSE 'AVENIDA CENTRAL' END
      FROM demo_cidade, generate_series(1, 2) k;

    INSERT INTO kovra_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, sif, logotipo) VALUES
        (1, 'FRIGORÍFICO KOVRA DEMO LTDA', 'KOVRA DEMO', '12.345.678/0001-90', 1234, decode(
            '89504e470d0a1a0a0000000d4948445200000030000000100802000000dfcc6be600000054'
            '4944415478da63606068186488a1e1ffa00183de419b949420084d1da6c8403a886eae21ca'
            '41f4740d6107e1710dd533176107d1396c083868405c4351080d40940d48ac0db55c36f0e5'
            'd0685d86c341830a0100b7bbeb59600cb1c50000000049454e44ae426082', 'hex')),
        (2, 'KOVRA ALIMENTOS SUL S.A.', 'KOVRA SUL', '12.345.678/0002-71', 2345, NULL),
        (3, 'FRIGORÍFICO VIZINHO LTDA', 'VIZINHO', '98.765.432/0001-10', 3456, NULL);

    -- The login sees companies 1 and 2; company 3 belongs to someone else.
    INSERT INTO kovra.usuario_empresa (usuario, codigo_empresa) VALUES
        (c.login, 1), (c.login, 2), ('joao.silva', 1), ('joao.silva', 3);

    INSERT INTO demo.linha_ref VALUES
        (11, 1, 'ABATE DE BOVINOS',            'M', true,  NULL, NULL),
        (12, 1, 'ABATE DE SUÍNOS',             'M', true,  NULL, NULL),
        (13, 1, 'ABATE DE BOVINOS - TURNO B',  'M', false, NULL, NULL),
        (14, 1, 'DESOSSA DE BOVINOS',          'D', true,  1, 1),
        (15, 1, 'DESOSSA DE SUÍNOS',           'D', true,  2, 2),
        (16, 1, 'MIÚDOS E SUBPRODUTOS',        'D', true,  3, 3),
        (17, 1, 'INDUSTRIALIZADOS',            'I', false, 4, 5),
        (21, 2, 'ABATE DE SUÍNOS',             'M', true,  NULL, NULL),
        (22, 2, 'CORTES SUÍNOS',               'D', true,  5, 2),
        (23, 2, 'EMBUTIDOS',                   'I', true,  6, 5),
        (31, 3, 'ABATE DE BOVINOS',            'M', true,  NULL, NULL),
        (32, 3, 'DESOSSA',                     'D', true,  7, 1);

    INSERT INTO kovra_pcp.linha_producao (id_linha_producao, descricao, codigo_empresa, tipo_processo)
    SELECT id_linha_producao, descricao, codigo_empresa, tipo_processo FROM demo.linha_ref;

    INSERT INTO kovra_pcp.usuario_linha_producao (id_linha_producao, usuario)
    SELECT id_linha_producao, c.login FROM demo.linha_ref WHERE do_usuario
    UNION ALL
    SELECT id_linha_producao, 'joao.silva' FROM demo.linha_ref WHERE id_linha_producao IN (13, 17, 31);

    -- Entities: 1-24 cattle owners (one per farm), 31-36 cattle buyers
    -- (assessors), 101-120 domestic suppliers, 131-134 foreign suppliers
    -- (134 without a country), 201-260 domestic customers, 271-273 trading
    -- companies (indirect export), 301-312 foreign customers, 313 a foreign
    -- customer without a country.
    INSERT INTO kovra_ven.entidade (id_entidade, nome, uf, cidade, id_pais)
    SELECT f, demo.nome_pessoa(f), ci.uf, ci.descricao, 1058
      FROM generate_series(1, 24) f JOIN demo_cidade ci ON ci.n = (f + 1) / 2
    UNION ALL
    SELECT 30 + a, demo.nome_pessoa(30 + a) || ' - CORRETOR DE GADO', ci.uf, ci.descricao, 1058
      FROM generate_series(1, 6) a JOIN demo_cidade ci ON ci.n = (ARRAY[1, 2, 7, 8, 5, 13])[a]
    UNION ALL
    SELECT 100 + s, 'FRIGORÍFICO ' || ci.descricao || ' ' || (ARRAY['LTDA', 'S.A.', 'EIRELI'])[1 + s % 3],
           ci.uf, ci.descricao, 1058
      FROM generate_series(1, 20) s JOIN demo_cidade ci ON ci.n = 1 + (s * 7) % 30
    UNION ALL
    SELECT 130 + x,
           (ARRAY['FRIGORIFICO PAMPA S.A.', 'FRIGORIFICO ORIENTAL S.A.', 'FRIGORIFICO CHACO S.A.',
                  'TRIPERIA ROSARIO S.R.L.'])[x],
           'EX', (ARRAY['BUENOS AIRES', 'MONTEVIDEO', 'ASUNCION', 'ROSARIO'])[x],
           (ARRAY[639, 8451, 5860, NULL])[x]
      FROM generate_series(1, 4) x
    UNION ALL
    SELECT 200 + k,
           (ARRAY['SUPERMERCADO', 'ATACADO', 'DISTRIBUIDORA DE CARNES', 'AÇOUGUE', 'RESTAURANTE'])[1 + k % 5]
           || ' ' || demo.nome_pessoa(200 + k), ci.uf, ci.descricao, 1058
      FROM generate_series(1, 60) k JOIN demo_cidade ci ON ci.n = 1 + (k - 1) % 30
    UNION ALL
    SELECT 270 + t, (ARRAY['TRADING BRASIL EXPORT LTDA', 'ITAJAÍ COMÉRCIO EXTERIOR S.A.',
                           'PARANÁ FOODS TRADING LTDA'])[t], ci.uf, ci.descricao, 1058
      FROM generate_series(1, 3) t JOIN demo_cidade ci ON ci.n = (ARRAY[14, 20, 17])[t]
    UNION ALL
    SELECT 300 + k,
           (ARRAY['SHANGHAI MEAT IMPORT CO.', 'HK PRIME FOODS LTD.', 'DISTRIBUIDORA ANDINA SPA',
                  'MOSKVA MYASO OOO', 'NILE FOOD TRADING', 'ATLANTIC PROVISIONS INC.',
                  'AL WAHA FOODSTUFF', 'TOKYO MEAT SUPPLY K.K.', 'HANSA FLEISCH GMBH',
                  'CARNI MILANO S.P.A.', 'GULF MEAT TRADING LLC', 'LUZON MEAT CORP.',
                  'CANAL FOODS S.A.'])[k],
           'EX',
           (ARRAY['XANGAI', 'HONG KONG', 'SANTIAGO', 'MOSCOU', 'CAIRO', 'FILADELFIA', 'JIDÁ',
                  'TOQUIO', 'HAMBURGO', 'MILAO', 'DUBAI', 'MANILA', 'PANAMA'])[k],
           (ARRAY[1600, 3514, 1589, 6769, 2402, 2496, 531, 3999, 230, 3867, 2445, 2674, NULL])[k]
      FROM generate_series(1, 13) k;

    -- Customers: their code differs from the entity id.
    INSERT INTO kovra_fin.cliente (codigo_cliente, id_entidade, uf)
    SELECT 5000 + id_entidade, id_entidade, uf
      FROM kovra_ven.entidade WHERE id_entidade >= 200;

    -- Farms: two per cattle-country city, on different postal codes.
    INSERT INTO kovra_pec.propriedade_rural (id_propriedade_rural, nome, cep)
    SELECT f, 'FAZENDA ' || (ARRAY['SANTA FÉ', 'BOA VISTA', 'SÃO JOSÉ', 'ESPERANÇA', 'TRÊS IRMÃOS',
                                   'PRIMAVERA', 'SANTA RITA', 'BELA VISTA', 'RIO BONITO', 'AURORA',
                                   'SÃO JOÃO', 'PAINEIRAS'])[1 + (f - 1) % 12]
              || CASE WHEN f > 12 THEN ' II' ELSE '' END,
           ci.cep5 || lpad((((f + 1) % 2 + 1) * 100 + 10)::text, 3, '0')
      FROM generate_series(1, 24) f JOIN demo_cidade ci ON ci.n = (f + 1) / 2;

    -- Species: pig descriptions hold SUINO, PORCO or PORCA (without accents,
    -- as the slaughter map looks for them).
    INSERT INTO kovra_pec.especie_gado (id_especie_gado, descricao, sexo) VALUES
        (1, 'BOVINO MACHO - BOI GORDO', 'M'), (2, 'BOVINO FEMEA - VACA', 'F'),
        (3, 'NOVILHA PRECOCE', 'F'), (4, 'SUINO MACHO CASTRADO', 'M'),
        (5, 'SUINO FEMEA - LEITOA', 'F'), (6, 'PORCA DE DESCARTE', 'F'),
        (7, 'PORCO REPRODUTOR - CACHACO', 'M');

    INSERT INTO kovra_pec.classificacao_pesagem (id_classificacao_pesagem, id_especie_gado, descricao)
    SELECT e * 10 + k, e, CASE k WHEN 1 THEN 'CARCAÇA NORMAL' ELSE 'CARCAÇA COM CONTUSÃO' END
      FROM generate_series(1, 7) e, generate_series(1, 2) k;

    INSERT INTO kovra_pec.inspecao_federal (id_inspecao_federal, codigo_inspecao, descricao) VALUES
        (501, 1, 'CARNE BOVINA IN NATURA'), (502, 2, 'CARNE SUÍNA IN NATURA'),
        (503, 3, 'MIÚDOS BOVINOS'), (504, 4, 'MIÚDOS SUÍNOS'),
        (505, 5, 'ENVOLTÓRIOS NATURAIS'), (506, 6, 'MUCOSA INTESTINAL'),
        (507, 7, 'GORDURAS E SEBO'), (508, 8, 'EMBUTIDOS E DEFUMADOS'),
        (509, 9, 'FARINHAS E RESÍDUOS NÃO COMESTÍVEIS'), (510, 10, 'CARNE BOVINA MATURADA'),
        (511, 11, 'CARNE MECANICAMENTE SEPARADA');

    INSERT INTO kovra_ven.categoria_sif (id_categoria_sif, descricao) VALUES
        (1, 'CARNES'), (2, 'MIÚDOS'), (3, 'SUBPRODUTOS COMESTÍVEIS'),
        (4, 'SUBPRODUTOS NÃO COMESTÍVEIS'), (5, 'PRODUTOS CÁRNEOS'), (6, 'ENVOLTÓRIOS'),
        (99999, 'CATEGORIA A DEFINIR');

    -- Sales lines: the code differs from the sequence.
    INSERT INTO kovra_ven.linha (sequencial_linha, codigo_linha, descricao) VALUES
        (1, '10', 'CARNES BOVINAS'), (2, '20', 'CARNES SUÍNAS'), (3, '30', 'MIÚDOS'),
        (4, '40', 'SUBPRODUTOS'), (5, '50', 'INDUSTRIALIZADOS'), (6, '60', 'ENVOLTÓRIOS'),
        (7, '70', 'DIVERSOS');

    INSERT INTO kovra_mat.familia (codigo_familia, nome) VALUES
        (1, 'CARNE BOVINA'), (2, 'CARNE SUÍNA'), (3, 'MIÚDOS'), (4, 'SUBPRODUTOS'),
        (5, 'EMBUTIDOS'), (6, 'EMBALAGENS');

    -- Group codes start again in every family.
    INSERT INTO kovra_mat.grupo (codigo_grupo, codigo_familia, nome) VALUES
        (1, 1, 'DIANTEIRO BOVINO'), (2, 1, 'TRASEIRO BOVINO'), (3, 1, 'RECORTES BOVINOS'),
        (1, 2, 'PERNIL E PALETA'), (2, 2, 'LOMBO, CARRÉ E COSTELA'),
        (1, 3, 'MIÚDOS BOVINOS'), (2, 3, 'MIÚDOS SUÍNOS'),
        (1, 4, 'ENVOLTÓRIOS'), (2, 4, 'MUCOSA'), (3, 4, 'GORDURAS E SEBO'), (4, 4, 'FARINHAS'),
        (1, 5, 'LINGUIÇAS'), (2, 5, 'SALSICHAS'),
        (1, 6, 'CAIXAS');

    -- Yield families: the code differs from the id; one inactive.
    INSERT INTO kovra_pcp.familia (id_familia, codigo_familia, descricao, ativo) VALUES
        (1, 100, 'RENDIMENTO DESOSSA BOVINA', 1), (2, 200, 'RENDIMENTO DESOSSA SUÍNA', 1),
        (3, 300, 'RENDIMENTO MIÚDOS', 1), (4, 400, 'RENDIMENTO SUBPRODUTOS', 1),
        (5, 500, 'RENDIMENTO INDUSTRIALIZADOS', 1), (6, 900, 'RENDIMENTO ANTIGO (INATIVA)', 0);

    -- Production groups: 'M' marks the by-products whose yield is taken from
    -- stock entries.
    INSERT INTO kovra_pcp.grupo (id_grupo, id_familia, descricao, apuracao_rendimento, codigo_tipo_movimentacao) VALUES
        (1, 1, 'CORTES BOVINOS', 'A', 101), (2, 2, 'CORTES SUÍNOS', 'A', 102),
        (3, 3, 'MIÚDOS', 'M', 103), (4, 4, 'ENVOLTÓRIOS', 'M', 104),
        (5, 4, 'MUCOSA', 'M', 105), (6, 4, 'GORDURAS', 'M', 106),
        (7, 5, 'INDUSTRIALIZADOS', 'A', 107), (8, 4, 'FARINHAS', 'A', 108);

    INSERT INTO demo.produto_ref
        (codigo_produto, descricao, id_categoria_sif, codigo_inspecao, comestivel, codigo_linha,
         codigo_familia, codigo_grupo, id_grupo, tipo_classificacao, movimentacao_producao,
         tipo_material, situacao, producao, vendido, exportado, recebido, sequencial_produto)
    SELECT v.*, 10000 + row_number() OVER (ORDER BY v.codigo)
      FROM (VALUES
        -- beef cuts: boning room of companies 1 and 3
        ('1001', 'PICANHA BOVINA RESFRIADA',        1, 1, 1, '10', 1, 2, 1, 'COR', NULL, 'P', 'D', '{14,32}'::integer[], true, true, true),
        ('1002', 'ALCATRA BOVINA RESFRIADA',        1, 1, 1, '10', 1, 2, 1, 'COR', NULL, 'P', 'D', '{14,32}', true, true, false),
        ('1003', 'CONTRAFILÉ BOVINO RESFRIADO',     1, 1, 1, '10', 1, 2, 1, 'COR', NULL, 'P', 'D', '{14,32}', true, true, true),
        ('1004', 'FILÉ MIGNON BOVINO RESFRIADO',    1, 1, 1, '10', 1, 2, 1, 'COR', NULL, 'P', 'D', '{14,32}', true, true, false),
        ('1005', 'COXÃO MOLE BOVINO CONGELADO',     1, 1, 1, '10', 1, 2, 1, 'COR', NULL, 'P', 'D', '{14,32}', true, true, false),
        ('1006', 'ACÉM BOVINO CONGELADO',           1, 1, 1, '10', 1, 1, 1, 'COR', NULL, 'P', 'D', '{14}', true, true, true),
        ('1007', 'PALETA BOVINA CONGELADA',         1, 1, 1, '10', 1, 1, 1, 'COR', NULL, 'P', 'D', '{14}', true, true, false),
        ('1008', 'PEITO BOVINO CONGELADO',          1, 1, 1, '10', 1, 1, 1, 'COR', NULL, 'P', 'D', '{14}', true, true, false),
        ('1009', 'MÚSCULO BOVINO CONGELADO',        1, 1, 1, '10', 1, 1, 1, 'COR', NULL, 'P', 'D', '{14}', true, true, false),
        ('1010', 'COSTELA BOVINA CONGELADA',        1, 1, 1, '10', 1, 3, 1, 'COR', NULL, 'P', 'D', '{14}', true, true, false),
        -- pork cuts: companies 1 and 2
        ('2001', 'PERNIL SUÍNO COM OSSO CONGELADO', 1, 2, 1, '20', 2, 1, 2, 'COR', NULL, 'P', 'D', '{15,22}', true, true, true),
        ('2002', 'PERNIL SUÍNO SEM OSSO CONGELADO', 1, 2, 1, '20', 2, 1, 2, 'COR', NULL, 'P', 'D', '{15,22}', true, true, false),
        ('2003', 'PALETA SUÍNA CONGELADA',          1, 2, 1, '20', 2, 1, 2, 'COR', NULL, 'P', 'D', '{15,22}', true, true, true),
        ('2004', 'CARRÉ SUÍNO CONGELADO',           1, 2, 1, '20', 2, 2, 2, 'COR', NULL, 'P', 'D', '{15,22}', true, true, false),
        ('2005', 'LOMBO SUÍNO CONGELADO',           1, 2, 1, '20', 2, 2, 2, 'COR', NULL, 'P', 'D', '{15,22}', true, true, false),
        ('2006', 'COSTELA SUÍNA CONGELADA',         1, 2, 1, '20', 2, 2, 2, 'COR', NULL, 'P', 'D', '{15,22}', true, true, false),
        ('2007', 'BARRIGA SUÍNA CONGELADA',         1, 2, 1, '20', 2, 2, 2, 'COR', NULL, 'P', 'D', '{15,22}', true, true, false),
        ('2008', 'TOUCINHO SUÍNO CONGELADO',        1, 2, 1, '20', 2, 2, 2, 'COR', NULL, 'P', 'D', '{15}', true, false, false),
        -- offal: produced, and also booked as stock entries
        ('3001', 'FÍGADO BOVINO CONGELADO',         2, 3, 1, '30', 3, 1, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, true),
        ('3002', 'CORAÇÃO BOVINO CONGELADO',        2, 3, 1, '30', 3, 1, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, false),
        ('3003', 'LÍNGUA BOVINA CONGELADA',         2, 3, 1, '30', 3, 1, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, false),
        ('3004', 'RABO BOVINO CONGELADO',           2, 3, 1, '30', 3, 1, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, false),
        ('3005', 'BUCHO BOVINO CONGELADO',          2, 3, 1, '30', 3, 1, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, false),
        ('3101', 'PÉ SUÍNO CONGELADO',              2, 4, 1, '30', 3, 2, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, false),
        ('3102', 'ORELHA SUÍNA CONGELADA',          2, 4, 1, '30', 3, 2, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, false),
        ('3103', 'FÍGADO SUÍNO CONGELADO',          2, 4, 1, '30', 3, 2, 3, 'MIU', NULL, 'P', 'D', '{16}', true, true, false),
        -- by-products: no lot entries; their yield comes from stock entries or the plan
        ('4001', 'TRIPA SUÍNA SALGADA',             6, 5, 1, '60', 4, 1, 4, 'SUB', NULL, 'P', 'D', '{}', true, true, false),
        ('4002', 'TRIPA BOVINA SALGADA',            6, 5, 1, '60', 4, 1, 4, 'SUB', NULL, 'P', 'D', '{}', true, false, false),
        ('4003', 'MUCOSA INTESTINAL SUÍNA',         4, 6, 0, '40', 4, 2, 5, 'SUB', NULL, 'P', 'D', '{}', true, false, false),
        ('4004', 'SEBO BOVINO INDUSTRIAL',          4, 7, 0, '40', 4, 3, 6, 'SUB', 'M',  'P', 'D', '{}', true, false, false),
        ('4005', 'BANHA SUÍNA REFINADA',            3, 7, 1, '40', 4, 3, 6, 'SUB', 'M',  'P', 'D', '{}', true, false, false),
        ('4006', 'FARINHA DE CARNE E OSSOS',        4, 9, 0, '40', 4, 4, 8, 'SUB', NULL, 'P', 'D', '{}', false, false, false),
        -- processed products
        ('5001', 'LINGUIÇA TOSCANA CONGELADA',      5, 8, 1, '50', 5, 1, 7, 'IND', NULL, 'P', 'D', '{17}', true, false, false),
        ('5002', 'SALSICHA TIPO HOT DOG',           5, 8, 1, '50', 5, 2, 7, 'IND', NULL, 'P', 'D', '{23}', true, false, false),
        ('5003', 'LINGUIÇA CALABRESA DEFUMADA',     5, 8, 1, '50', 5, 1, 7, 'IND', NULL, 'P', 'D', '{17,23}', true, false, false),
        -- bought from other plants (6003 has no inspection)
        ('6001', 'CARNE BOVINA DE DIANTEIRO INDUSTRIAL', 1, 1, 1, '10', 1, 1, 1, 'COR', NULL, 'P', 'D', '{}', false, false, true),
        ('6002', 'CARNE MECANICAMENTE SEPARADA DE AVES', 5, 11, 1, '50', 5, 1, 7, 'MP', NULL, 'P', 'D', '{}', false, false, true),
        ('6003', 'CONDIMENTO PARA EMBUTIDOS',       5, NULL, 1, '70', 5, 1, NULL, 'MP', NULL, 'P', 'D', '{}', true, false, true),
        ('6004', 'TRIPA NATURAL IMPORTADA',         6, 5, 1, '60', 4, 1, 4, 'MP', NULL, 'P', 'D', '{}', false, false, true),
        -- register only: products the listing shows or leaves out
        ('7001', 'PRODUTO EM CADASTRAMENTO',        99999, NULL, 1, '70', 1, 3, NULL, NULL, NULL, 'P', 'D', '{}', false, false, false),
        ('7002', 'CORTE COM GRUPO SIF INEXISTENTE', 99999, 99, 1, '70', 1, 3, NULL, NULL, NULL, 'P', 'D', '{}', false, false, false),
        ('7003', 'RECORTE BOVINO A CLASSIFICAR',    99999, 1, 1, '10', 1, 3, 1, 'COR', NULL, 'P', 'D', '{}', true, false, false),
        ('7004', 'CUPIM BOVINO (DESCONTINUADO)',    99999, 1, 1, '10', 1, 3, 1, 'COR', NULL, 'P', 'B', '{}', false, false, false),
        ('7005', 'CAIXA DE PAPELÃO 20 KG',          99999, 1, 0, '70', 6, 1, NULL, NULL, NULL, 'M', 'D', '{}', false, false, false),
        ('7006', 'TRIPA BOVINA COM GRUPO SIF INEXISTENTE', 6, 99, 1, '60', 4, 1, 4, 'SUB', NULL, 'P', 'D', '{}', false, false, false),
        ('7007', 'MIÚDO DE CATEGORIA NÃO CADASTRADA', 88, 3, 1, '30', 3, 1, 3, 'MIU', NULL, 'P', 'D', '{}', false, false, false),
        ('9991', 'PRODUTO GENÉRICO',                99999, NULL, 0, '70', 1, 3, NULL, NULL, NULL, 'P', 'D', '{}', false, false, false)
      ) AS v(codigo, descricao, cat, insp, comestivel, linha, fam, grp, id_grupo, tipo_classificacao,
             movimentacao, tipo_material, situacao, producao, vendido, exportado, recebido);

    INSERT INTO kovra_mat.material (codigo_material, descricao, codigo_familia, codigo_grupo, tipo_material, situacao)
    SELECT 800000 + sequencial_produto, descricao, codigo_familia, codigo_grupo, tipo_material, situacao
      FROM demo.produto_ref;

    INSERT INTO kovra_ven.produto
        (sequencial_produto, codigo_produto, descricao, id_categoria_sif, id_inspecao_federal,
         comestivel, data_criacao, codigo_material, sequencial_linha, id_grupo,
         tipo_classificacao, movimentacao_producao)
    SELECT p.sequencial_produto, p.codigo_produto, p.descricao, p.id_categoria_sif,
           500 + p.codigo_inspecao, p.comestivel,
           timestamp '2019-06-03 09:30:00' + (p.sequencial_produto - 10000) * interval '9 days 2 hours',
           800000 + p.sequencial_produto, li.sequencial_linha, p.id_grupo,
           p.tipo_classificacao, p.movimentacao_producao
      FROM demo.produto_ref p JOIN kovra_ven.linha li ON li.codigo_linha = p.codigo_linha;

    INSERT INTO demo.linha_produto
    SELECT l, row_number() OVER (PARTITION BY l ORDER BY p.sequencial_produto), p.sequencial_produto
      FROM demo.produto_ref p, unnest(p.producao) l;

    INSERT INTO kovra_pcp.local_producao (id_local_producao, descricao) VALUES
        (1, 'CÂMARA DE RESFRIADOS 01'), (2, 'TÚNEL DE CONGELAMENTO'), (3, 'EXPEDIÇÃO');
    INSERT INTO kovra_pcp.processo (id_processo, descricao) VALUES
        (1, 'DESOSSA'), (2, 'TOALETE'), (3, 'EMBALAGEM'), (4, 'GRAXARIA');

    -- Lot parameters: lot numbers repeat across companies; 90 is the
    -- production leftover lot.
    INSERT INTO kovra_pcp.parametro_lote (id_parametro_lote, numero_lote, descricao, codigo_empresa, sobra_producao) VALUES
        (1, 1,  'MERCADO INTERNO',            1, 0),
        (2, 2,  'EXPORTAÇÃO - UNIÃO EUROPEIA', 1, 0),
        (3, 3,  'EXPORTAÇÃO - CHINA',          1, 0),
        (4, 4,  'ABATE HALAL',                 1, 0),
        (5, 90, 'SOBRA DE PRODUÇÃO',           1, 1),
        (6, 1,  'MERCADO INTERNO - SUL',       2, 0),
        (7, 2,  'EXPORTAÇÃO - ÁSIA',           2, NULL),
        (8, 90, 'SOBRA DE PRODUÇÃO - SUL',     2, 1),
        (9, 1,  'MERCADO INTERNO',             3, 0);

    INSERT INTO kovra_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao) VALUES
        (1, 'VENDA MERCADO INTERNO', 'V'),
        (2, 'EXPORTAÇÃO DIRETA', 'E'),
        (3, 'REMESSA COM FIM DE EXPORTAÇÃO', 'R'),   -- through a trading company: interstate map
        (4, 'TRANSFERÊNCIA ENTRE FILIAIS', 'T');
END
$$;
